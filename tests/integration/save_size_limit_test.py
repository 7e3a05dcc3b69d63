#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window under `ulimit -f`: Guardar past the limit is a message, not a killed program.

    save_size_limit_test.py PROGRAM TOOL OLD_SESSION_FILE

Run under an X server and a D-Bus session. The controls are found on the accessibility bus by
their names (this Qt publishes no objectNames there) and pressed with the mouse through xdotool;
names are typed with the keyboard. The pupil ends the session early, saves over an old file past
the limit, reads the save-failure message, and still holds the session: once the limit is lifted
the same window saves it, and the teacher's tool reads the pupil back from the file.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

PUPIL = "Anna Puig"
FILE_NAME = "sessio"
# 1 KiB blocks: below a session file's size (about 2.7 KB), above the lock file's.
LIMIT_BLOCKS = 1
SAVE_FAILED = ("No s'ha pogut guardar l'arxiu. Comprova que la carpeta existeix i que s'hi pot "
               "escriure.")
# The names the bus gives the controls: cmdStop, frmArxius and its Text1 (cmdSave and Command1
# are both "Guardar", one in each window).
STOP_NAME = "Acabar la sessió"
CHOOSER_TITLE = "Guardar un arxiu de la sessió"
NAME_BOX = "Nom de l'Arxiu"
WAIT_SECONDS = 20
WHOLE_RUN_SECONDS = 150


class Failure(Exception):
    pass


class Window:
    """The program's windows as the accessibility bus shows them."""

    def __init__(self, process):
        self.process = process

    def alive(self):
        return self.process.poll() is None

    def check_alive(self, step):
        if self.alive():
            return
        status = self.process.returncode
        cause = " (killed by SIGXFSZ)" if status == -signal.SIGXFSZ else ""
        raise Failure(f"{step}: the program ended, status {status}{cause}")

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    app.clear_cache()
                    return app
            except Exception:  # an application that just left the bus
                continue
        return None

    def wait_for(self, step, find):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            self.check_alive(step)
            app = self.application()
            found = find(app) if app is not None else None
            if found is not None:
                return found
            time.sleep(0.2)
        self.check_alive(step)
        raise Failure(f"{step}: not found within {WAIT_SECONDS} s")

    def top_level(self, step, accept):
        def find(app):
            for index in range(app.childCount):
                child = app.getChildAtIndex(index)
                if child is not None and showing(child) and accept(child):
                    return child
            return None
        return self.wait_for(step, find)

    def message_box(self, step, text):
        return self.top_level(step, lambda top: descendant(top, "label", text) is not None)

    def control(self, step, within, role, name):
        def find(_app):
            found = descendant(within, role, name)
            return found if found is not None and showing(found) else None
        return self.wait_for(step, find)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def sensitive(accessible):
    return accessible.getState().contains(pyatspi.STATE_SENSITIVE)


def descendant(root, role, name):
    return pyatspi.findDescendant(
        root, lambda each: each is not None and each.getRoleName() == role and each.name == name)


def click(accessible):
    # A window just shown may still be placed: click where the control has come to rest.
    component = accessible.queryComponent()
    extents = component.getExtents(pyatspi.DESKTOP_COORDS)
    for _ in range(20):
        time.sleep(0.1)
        previous, extents = extents, component.getExtents(pyatspi.DESKTOP_COORDS)
        if extents == previous:
            break
    x, y, width, height = extents
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                    "click", "1"], check=True, timeout=10)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True, timeout=30)


def answer_yes(window, step):
    box = window.top_level(step, lambda top: descendant(top, "push button", "Sí") is not None)
    click(window.control(step, box, "push button", "Sí"))


def save_through_chooser(window, main):
    click(window.control("Guardar in the window", main, "push button", "Guardar"))
    chooser = window.top_level("the chooser", lambda top: top.name == CHOOSER_TITLE)
    click(window.control("the chooser's name box", chooser, "text", NAME_BOX))
    type_text(FILE_NAME)
    click(window.control("Guardar in the chooser", chooser, "push button", "Guardar"))
    answer_yes(window, "the question whether to replace the old file")


def wait_until(step, condition, window):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        window.check_alive(step)
        if condition():
            return
        time.sleep(0.2)
    raise Failure(f"{step}: did not happen within {WAIT_SECONDS} s")


def program_environment(work):
    environment = dict(os.environ)
    folders = {"HOME": "home", "XDG_RUNTIME_DIR": "runtime", "XDG_CACHE_HOME": "cache",
               "XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data", "XDG_STATE_HOME": "state"}
    for variable, name in folders.items():
        environment[variable] = os.path.join(work, name)
        os.makedirs(environment[variable], mode=0o700, exist_ok=True)
    environment.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return environment


def start_session(window):
    main = window.top_level("the main window", lambda top: top.name == "Duruvu")
    click(window.control("the name box", main, "text", "Nom i Cognoms:"))
    type_text(PUPIL)
    click(window.control("Començar", main, "push button", "Començar"))
    click(window.control("the stop button", main, "push button", STOP_NAME))
    answer_yes(window, "the question whether to end early")
    return main


def check_failed_save(window, main, target, old_bytes):
    save_through_chooser(window, main)
    notice = window.message_box("the save-failure message", SAVE_FAILED)
    window.check_alive("after the failed save")
    click(window.control("D'acord", notice, "push button", "D'acord"))
    guardar = window.control("Guardar after the failed save", main, "push button", "Guardar")
    wait_until("Guardar enabled after the failed save", lambda: sensitive(guardar), window)
    with open(target, "rb") as kept:
        if kept.read() != old_bytes:
            raise Failure("the old file was changed by the failed save")
    left = sorted(os.listdir(os.path.dirname(target)))
    if left != [os.path.basename(target)]:
        raise Failure(f"the folder holds {left} after the failed save")


def check_save_with_room(window, main, target, old_bytes, tool, work):
    # Only the soft limit was set, so the program's owner may lift it again.
    subprocess.run(["prlimit", "--pid", str(window.process.pid), "--fsize=unlimited:"],
                   check=True, timeout=10)
    save_through_chooser(window, main)
    guardar = window.control("Guardar after the save", main, "push button", "Guardar")
    wait_until("Guardar greyed once saved", lambda: not sensitive(guardar), window)
    with open(target, "rb") as saved:
        if saved.read() == old_bytes:
            raise Failure("the session was not saved once there was room")
    csv = os.path.join(work, "classe.csv")
    subprocess.run([tool, "--csv", csv, target], check=True, timeout=30,
                   stdout=subprocess.DEVNULL)
    with open(csv, "rb") as table:
        if PUPIL.encode() not in table.read():
            raise Failure("the saved file does not hold the pupil's session")


def run(program, tool, old_session, work):
    folder = os.path.join(work, "home", "Documents")
    os.makedirs(folder)
    target = os.path.join(folder, FILE_NAME + ".tlx")
    shutil.copyfile(old_session, target)
    with open(target, "rb") as old:
        old_bytes = old.read()
    if len(old_bytes) <= LIMIT_BLOCKS * 1024:
        raise Failure("the old session file is no larger than the limit")

    # The program publishes its controls only if the accessibility bus is already there.
    pyatspi.Registry.getDesktop(0).childCount
    process = subprocess.Popen(
        ["bash", "-c", f'ulimit -S -f {LIMIT_BLOCKS} && exec "$0"', program],
        env=program_environment(work))
    window = Window(process)
    try:
        main = start_session(window)
        check_failed_save(window, main, target, old_bytes)
        check_save_with_room(window, main, target, old_bytes, tool, work)
    finally:
        if window.alive():
            process.kill()
        process.wait(timeout=10)


def give_up(_signal, _frame):
    raise Failure(f"the whole run took longer than {WHOLE_RUN_SECONDS} s")


def main():
    program, tool, old_session = sys.argv[1:4]
    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(WHOLE_RUN_SECONDS)
    work = tempfile.mkdtemp()
    try:
        run(program, tool, old_session, work)
    except Failure as failure:
        print(f"FALLA: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
