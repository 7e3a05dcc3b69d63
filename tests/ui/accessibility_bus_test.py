#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds on the desktop's accessibility bus (AT-SPI) in the running program:
# the answer boxes keep their names once they hold an answer, which is the text of their field;
# the chooser's drive list is named "Unitat"; the credit bar's name and description carry no run
# of blanks. The program is driven through the bus itself, as an assistive tool would.
import sys
import threading
import time

import pyatspi

STEP_TIMEOUT = 20
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FALLA:", what, file=sys.stderr)


def wait_for(find, what):
    end = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.2)
    print("FALLA: no s'ha trobat", what, file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Duruvu":
            return app
    return None


def first(root, role, name=None, starts=None):
    for node in walk(root):
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if starts is not None and not node.name.startswith(starts):
            continue
        return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(app, caption):
    button = wait_for(lambda: first(app, "push button", caption), caption)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    # A button that opens a modal dialog answers the bus only once the dialog closes; the press
    # is sent from a thread so that the test can go on meanwhile.
    threading.Thread(target=action.doAction, args=(names.index("Press"),), daemon=True).start()


def field_of(box):
    return next(child for child in box if child.getRoleName() == "text")


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    app = wait_for(application, "el programa al bus d'accessibilitat")

    bar = wait_for(lambda: first(app, "push button", starts="Versió"), "la barra de crèdits")
    check(bar.name == "Versió 1.1 © Equip de desenvolupament de Duruvu",
          "nom de la barra de crèdits: %r" % bar.name)
    for text in (bar.name, bar.description):
        check(text and "  " not in text and text == text.strip(),
              "espais seguits a la barra de crèdits: %r" % text)

    press(app, "Imprimir Arxiu")
    drives = wait_for(lambda: first(app, "combo box", "Unitat"), "la llista d'unitats")
    check(drives.name == "Unitat", "nom de la llista d'unitats: %r" % drives.name)
    press(app, "Cancel·lar")
    wait_for(lambda: not showing(drives) or None, "el selector tancat")

    name = wait_for(lambda: first(app, "text", "Nom i Cognoms:"), "el nom")
    name.queryEditableText().setTextContents("Anna Puig")
    press(app, "Començar")
    def answer_boxes():
        return [n for n in walk(app) if n.getRoleName() == "combo box"
                and n.name != "Unitat" and showing(n)]

    # The rows reach the bus one by one after Començar: wait for all of them.
    boxes = wait_for(lambda: len(answer_boxes()) >= 41 or None, "les 41 caselles de resposta")
    boxes = answer_boxes()
    check(len(boxes) == 41, "%d caselles de resposta" % len(boxes))
    names = [box.name for box in boxes]
    check(all(n.startswith("Resposta per a ") for n in names), "noms: %r" % names[:3])
    check(len(set(names)) == 41, "noms repetits")

    answers = {0: "Zinc", 1: "Fe"}
    for row, answer in answers.items():
        field_of(boxes[row]).queryEditableText().setTextContents(answer)
    for row, answer in answers.items():
        wait_for(lambda: text_of(field_of(boxes[row])) == answer or None, "la resposta escrita")
        check(boxes[row].name == names[row],
              "amb resposta, la casella %d es diu %r" % (row, boxes[row].name))
        check(field_of(boxes[row]).name == names[row],
              "el camp de la casella %d es diu %r" % (row, field_of(boxes[row]).name))

    press(app, "Corregir")
    wait_for(lambda: not boxes[0].getState().contains(pyatspi.STATE_ENABLED) or None,
             "la casella bloquejada")
    for row, answer in answers.items():
        check(boxes[row].name == names[row],
              "corregida, la casella %d es diu %r" % (row, boxes[row].name))
        check(text_of(field_of(boxes[row])) == answer, "corregida, la resposta ha canviat")

    if failures:
        sys.exit(1)
    print("ok")


main()
