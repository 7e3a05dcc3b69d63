#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""duruvu-informe shows its progress line on a terminal and nothing of it in a pipe or a file.

    progress_pty_test.py TOOL FIXTURE_MAKER
"""
import os
import pty
import re
import subprocess
import sys
import tempfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def environment():
    # No display: the tool finds its own platform, as a teacher's terminal would have it.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(COLUMNS="100", LINES="30")
    return env


def run_on_terminal(command):
    """Runs command with standard error on a pseudo-terminal; gives its status and what the
    terminal received."""
    controller, terminal = pty.openpty()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=terminal, env=environment())
    os.close(terminal)
    received = b""
    while True:
        try:
            chunk = os.read(controller, 4096)
        except OSError:  # the terminal closes when the tool ends
            break
        if not chunk:
            break
        received += chunk
    os.close(controller)
    return process.wait(timeout=60), received.decode("utf-8", "replace")


def run_on_pipe(command):
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                          env=environment(), timeout=60)
    return done.returncode, done.stderr.decode("utf-8", "replace")


def main():
    tool, maker = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "classe")
        os.mkdir(folder)
        for n in range(6):
            subprocess.run([maker, os.path.join(folder, f"alumne{n}.tlx"), f"Alumne {n}",
                            "14/03/2024", str(n), "41", "3:00"], check=True)
        with open(os.path.join(folder, "dolent.tlx"), "w") as bad:
            bad.write("no és cap sessió\r\n")
        command = [tool, "--csv", os.path.join(work, "classe.csv"), folder]
        bad_line = f"duruvu-informe: {folder}/dolent.tlx: no és un arxiu de sessió"

        status, seen = run_on_terminal(command)
        check(status == 1, f"on a terminal: status {status}")
        check(seen.startswith(f"\rLlegits 0 de 7: {folder}/alumne0.tlx\x1b[K"),
              f"on a terminal: no progress line for the first file: {seen!r}")
        # Each drawing of the line is blanked again before a message and by the end.
        last_draw = seen.rfind("\rLlegits ")
        check("\r\x1b[K" in seen[last_draw + 1:], f"on a terminal: the line stays: {seen!r}")
        messages = re.sub(r"\rLlegits [^\x1b]*\x1b\[K", "", seen).replace("\r\x1b[K", "")
        check(f"\r\x1b[K{bad_line}" in seen, f"on a terminal: the message runs into the line: {seen!r}")
        check(messages == bad_line + "\r\n",
              f"on a terminal: the message is not on a line of its own: {messages!r}")

        status, seen = run_on_pipe(command)
        check(status == 1, f"in a pipe: status {status}")
        check(seen == bad_line + "\n", f"in a pipe: standard error holds more than the message: {seen!r}")

        few = [tool, "--csv", os.path.join(work, "pocs.csv")] + [
            os.path.join(folder, f"alumne{n}.tlx") for n in range(3)]
        status, seen = run_on_terminal(few)
        check(status == 0 and seen == "", f"three files on a terminal: status {status}, {seen!r}")

    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    if not failures:
        print("progress line: OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
