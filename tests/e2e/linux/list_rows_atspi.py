#!/usr/bin/python3
"""Prints the rows of the lists in Orvik's dialog as assistive technology
sees them over AT-SPI: one line per row, "<list>\t<row>\t<role>\t<name>",
the lists numbered in the dialog's order from 0.

Exit codes: 0 rows printed; 77 the accessibility bus cannot be reached;
1 the dialog or its lists did not appear in time."""

import sys
import time

DIALOG_TITLE = "test ListBox click"


def accessibility_bus_problem():
    """Why the accessibility bus cannot be reached, or None. Asked before
    pyatspi is loaded: its library aborts the process without a bus."""
    try:
        import gi
        gi.require_version("Gio", "2.0")
        from gi.repository import Gio
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                  Gio.DBusCallFlags.NONE, 10000, None)
        address = reply.unpack()[0]
        Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None).close_sync(None)
    except Exception as error:
        return str(error)
    return None


def find_dialog(desktop):
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == DIALOG_TITLE:
                return window
    return None


def lists_in(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRoleName() == "list":
            found.append(child)
        else:
            lists_in(child, found)
    return found


def main():
    wanted_lists = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    patience = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    problem = accessibility_bus_problem()
    if problem is not None:
        print(f"the AT-SPI bus cannot be reached: {problem}", file=sys.stderr)
        sys.exit(77)
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)

    deadline = time.monotonic() + patience
    lists = []
    while time.monotonic() < deadline:
        dialog = find_dialog(desktop)
        if dialog is not None:
            lists = lists_in(dialog, [])
            if len(lists) >= wanted_lists and all(l.childCount > 0 for l in lists):
                break
        time.sleep(0.2)
    else:
        print(f"the dialog \"{DIALOG_TITLE}\" with {wanted_lists} filled lists did not appear "
              f"within {patience} s (lists seen: {len(lists)})", file=sys.stderr)
        sys.exit(1)

    for number, rows in enumerate(lists):
        for index, row in enumerate(rows):
            print(f"{number}\t{index}\t{row.getRoleName()}\t{row.name}")


if __name__ == "__main__":
    main()
