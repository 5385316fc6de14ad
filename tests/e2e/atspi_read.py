#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the study window over the accessibility bus, as a screen reader
does, and checks it against what the test expects. Run by
test_accessibility.sh inside its own D-Bus session.

  atspi_read.py PID card NAME [TEXT...]   the card window's accessible name
                                          is NAME and its description holds
                                          every TEXT
  atspi_read.py PID rating N              the rating buttons report N as the
                                          one checked (0: none is)

Each check is tried again for a while: the program updates the bus as it
goes. Exit status 0 when it holds, 1 when it does not (what was read is
printed), 2 when the program is not on the bus.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WAIT_SECONDS = 30


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def card_windows(app):
    """The card window: the scroll pane of the study frame (the HTML page)."""
    return [(node.get_name(), node.get_description())
            for node in walk(app) if node.get_role() == Atspi.Role.SCROLL_PANE]


def rating_buttons(app):
    """The rating buttons by their labels 1 to 4, each with its role and
    whether it reports itself checked."""
    found = {}
    for node in walk(app):
        name = node.get_name()
        if name in ("1", "2", "3", "4") and node.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON):
            states = node.get_state_set()
            found[int(name)] = (node.get_role_name(), states.contains(Atspi.StateType.CHECKED))
    return found


def check_card(app, name, texts):
    seen = card_windows(app)
    holds = any(seen_name == name and all(text in description for text in texts)
                for seen_name, description in seen)
    return holds, seen


def check_rating(app, rating):
    buttons = rating_buttons(app)
    holds = (sorted(buttons) == [1, 2, 3, 4]
             and all(role == "toggle button" for role, _ in buttons.values())
             and [n for n, (_, checked) in sorted(buttons.items()) if checked] == ([rating] if rating else []))
    return holds, buttons


def main():
    pid, what, args = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    deadline = time.monotonic() + WAIT_SECONDS
    app, seen = None, None
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            # A fresh look each time: nothing read before is trusted.
            Atspi.Accessible.clear_cache(app)
            if what == "card":
                holds, seen = check_card(app, args[0], args[1:])
            else:
                holds, seen = check_rating(app, int(args[0]))
            if holds:
                return 0
        time.sleep(0.3)
    if app is None:
        print(f"program {pid} is not on the accessibility bus", file=sys.stderr)
        return 2
    print(f"{what} {args} does not hold; read: {seen}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
