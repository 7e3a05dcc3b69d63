#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages render without a warning, have their sections, and duruvu-informe's page
says what its --ajuda says.

    man_pages_test.py MAN_DIR TOOL
"""
import os
import re
import subprocess
import sys

SECTIONS = ["NOM", "SINOPSI", "DESCRIPCIÓ", "OPCIONS", "ESTAT DE SORTIDA", "ARXIUS",
            "EXEMPLES", "VEGEU TAMBÉ"]

failures = []


def fail(message):
    failures.append(message)


def render(page):
    environment = dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8")
    done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=environment,
                          capture_output=True, text=True)
    if done.returncode != 0 or done.stderr:
        fail(f"{page}: man -l: status {done.returncode}\n{done.stderr}")
    return done.stdout


def plain(text):
    """What a reader sees, whatever dashes and quotes the formatter chose."""
    text = text.replace("\u2010", "-").replace("\u2212", "-").replace("\u2019", "'")
    return " ".join(text.split())


def sections(rendered):
    found = {}
    name = None
    for line in rendered.splitlines():
        if line and not line[0].isspace() and line.upper() == line and name != line:
            name = line.strip()
            found[name] = []
        elif name:
            found[name].append(line)
    return {key: plain("\n".join(lines)) for key, lines in found.items()}


def help_entries(help_text, heading):
    """The '  TERM  text' entries under a heading of the --ajuda text, continuations joined."""
    entries = []
    inside = False
    for line in help_text.splitlines():
        if line == heading:
            inside = True
        elif inside and not line.strip():
            break
        elif inside and re.match(r"^  \S", line):
            term, text = re.split(r"\s{2,}", line.strip(), maxsplit=1)
            entries.append([term, text])
        elif inside:
            entries[-1][1] += " " + line.strip()
    return entries


def check_page(page):
    rendered = render(page)
    found = sections(rendered)
    missing = [name for name in SECTIONS if name not in found]
    if missing:
        fail(f"{page}: no section {', '.join(missing)}")
    return found


def check_informe_page(found, tool):
    help_text = subprocess.run([tool, "--ajuda"], capture_output=True, text=True,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    usage = help_text.splitlines()[0]
    if plain(usage.removeprefix("Ús: ")) != found.get("SINOPSI", ""):
        fail(f"synopsis differs: {usage!r} / {found.get('SINOPSI')!r}")
    first_paragraph = help_text.split("\n\n")[1]
    if plain(first_paragraph) not in found.get("DESCRIPCIÓ", ""):
        fail(f"description lacks the help's first paragraph: {first_paragraph!r}")
    for heading, section in (("Opcions:", "OPCIONS"), ("Estat de sortida:", "ESTAT DE SORTIDA")):
        entries = help_entries(help_text, heading)
        if not entries:
            fail(f"--ajuda has no entries under {heading}")
        text = found.get(section, "")
        for term, meaning in entries:
            if plain(f"{term} {meaning}") not in text:
                fail(f"{section} lacks the help's entry {term!r}: {meaning!r}\n  {text}")
    # Nothing in the page that the help leaves out.
    help_options = set(re.findall(r"--[a-z]+", help_text))
    page_options = set(re.findall(r"--[a-z]+", found.get("OPCIONS", "")))
    if page_options != help_options:
        fail(f"options differ: page {sorted(page_options)}, help {sorted(help_options)}")


def main():
    man_dir, tool = sys.argv[1], sys.argv[2]
    for name in ("duruvu", "duruvu-informe", "duruvu-classe"):
        page = os.path.join(man_dir, f"{name}.1.gz")
        if not os.path.isfile(page):
            fail(f"{page} was not made")
            continue
        found = check_page(page)
        if name == "duruvu-informe":
            check_informe_page(found, tool)
    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    if not failures:
        print("manual pages: OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
