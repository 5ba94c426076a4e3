# The program as a screen reader meets it, through AT-SPI: every command of the main window is
# a button with its name that can be pressed, and every control of the windows those commands
# open has a name. Run on a display with a session bus; the program is started here.
#   accessibility_tree.py PROGRAM
import os
import subprocess
import sys
import time

import pyatspi

COMMANDS = ["Options", "Help", "About", "Encrypt a File", "Decrypt a File", "Encrypt Clipboard",
            "Decrypt Clipboard", "Check file state", "Convert Encryption", "Exit Pelora.Quarda",
            "Hide Pelora.Quarda"]
# Roles a person acts on, which a screen reader must be able to name.
CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "password text",
            "entry", "combo box", "list", "tree", "tree table", "table", "spin button", "slider",
            "link", "page tab"}
# Items are named by what they show (a size column may be empty); a combo box's popup by the box.
ITEMS = {"list item", "table cell", "tree item", "menu item"}
PATIENCE = 20

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def wait_for(find, what):
    end = time.time() + PATIENCE
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise SystemExit("FAIL: %s did not come" % what)


def walk(node, parent_role=None):
    for child in node:
        if child is None:
            continue
        yield child, parent_role
        yield from walk(child, child.getRoleName())


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    action = node.queryAction()
    action.doAction(actions(node).index("Press"))


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "pelora-quarda":
            return app
    return None


def window(app, name):
    for top in app:
        if top is not None and top.name == name:
            return top
    return None


def button(top, name):
    for node, _ in walk(top):
        if node.getRoleName() in ("push button", "link") and node.name == name:
            return node
    return None


def check_names(top):
    for node, parent in walk(top):
        role = node.getRoleName()
        if role in ITEMS or parent == "combo box" or role not in CONTROLS:
            continue
        if not node.name.strip():
            fail("a %s without a name in \"%s\"" % (role, top.name))


def visit(app, command, title, closer, before=None):
    main = wait_for(lambda: window(app, "Pelora.Quarda"), "the main window")
    if before:
        before()
    press(button(main, command))
    top = wait_for(lambda: window(app, title), "\"%s\" after \"%s\"" % (title, command))
    check_names(top)
    press(wait_for(lambda: button(top, closer), "\"%s\" in \"%s\"" % (closer, title)))
    wait_for(lambda: None if window(app, title) else True, "\"%s\" closing" % title)


program_environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")


def main():
    program = subprocess.Popen([sys.argv[1]], env=program_environment)
    try:
        app = wait_for(application, "the program on the accessibility bus")
        # The export notices of a first start.
        for _ in range(2):
            notice = wait_for(lambda: window(app, "Security Warning"), "an export notice")
            check_names(notice)
            press(wait_for(lambda: button(notice, "I am not in Violation"), "the notice's button"))
            time.sleep(0.3)
        main_window = wait_for(lambda: window(app, "Pelora.Quarda"), "the main window")
        for command in COMMANDS:
            node = button(main_window, command)
            if node is None:
                fail("no button \"%s\" in the main window" % command)
            elif "Press" not in actions(node):
                fail("\"%s\" cannot be pressed: %s" % (command, actions(node)))

        visit(app, "Encrypt a File", "Encrypt a file with Pelora.Quarda", "Cancel")
        visit(app, "Decrypt a File", "Decrypt a file with Pelor.Quarda", "Cancel")
        visit(app, "Convert Encryption", "Export file", "Cancel")
        visit(app, "Options", "Program Options", "Cancel")
        visit(app, "About", "About this Program", "OK")
        visit(app, "Encrypt Clipboard", "Enter Password", "Cancel",
              before=lambda: subprocess.run(["xclip", "-selection", "clipboard"], input=b"some text", check=True))

        # The single-file dialogs, each a program of its own.
        plain = os.path.join(os.environ["HOME"], "minutes.txt")
        with open(plain, "w") as out:
            out.write("minutes")
        for switch, title in (("/ENCRYPT", "Encrypt File"), ("/DECRYPT", "Decrypt File")):
            single = subprocess.Popen([sys.argv[1], switch, plain], env=program_environment)
            dialog = wait_for(lambda: next((w for a in pyatspi.Registry.getDesktop(0) if a is not None
                                            for w in a if w is not None and w.name == title), None), title)
            check_names(dialog)
            press(wait_for(lambda: button(dialog, "Cancel"), "\"Cancel\" in \"%s\"" % title))
            try:
                single.wait(PATIENCE)
            except subprocess.TimeoutExpired:
                single.kill()
                fail("\"%s\" did not end on Cancel" % title)

        press(button(window(app, "Pelora.Quarda"), "Exit Pelora.Quarda"))
        try:
            program.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            fail("pressing \"Exit Pelora.Quarda\" did not end the program")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    if failures:
        sys.exit(1)
    print("every command is a button and every control has a name")


main()
