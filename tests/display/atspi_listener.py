# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader reads it over AT-SPI.

Run by the display tests with Debian's python3 and its python3-pyatspi.
Commands on standard input, one a line:
  tree PID   prints "tree " and, as JSON, the accessible objects of the
             application of that process, each before its children (null if
             there is no such application yet)
  quit       ends
It prints "ready" once it listens, "shown " with a JSON object (role and
name) for each object shown, "announce " with its name as well for each
object of the notification role that is shown, and with its text for each
announcement, and "focused " with a JSON object for each object that tells
it has the focus, as a magnifier reads it then (its role, name, whether it
has the focus state, and its extents on the screen).
"""

import json
import os
import sys

import pyatspi
from gi.repository import GLib


def say(kind, *payload):
    print(" ".join([kind] + [json.dumps(p, ensure_ascii=False) for p in payload]), flush=True)


def extents(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:  # the application: not on the screen itself
        return [0, 0, 0, 0]
    return [box.x, box.y, box.width, box.height]


# Roles that AT-SPI has renamed: Debian 13's calls a push button "button".
# The test knows a role by its constant, and by the older name.
RENAMED_ROLES = {pyatspi.ROLE_PUSH_BUTTON: "push button"}


def role_name(accessible):
    return RENAMED_ROLES.get(accessible.getRole(), accessible.getRoleName())


def described(accessible, depth):
    return {
        "depth": depth,
        "role": role_name(accessible),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": [pyatspi.stateToString(s) for s in accessible.getState().getStates()],
        "attributes": list(accessible.getAttributes() or []),
        "extents": extents(accessible),
    }


def walk(accessible, depth=0, objects=None):
    objects = [] if objects is None else objects
    if accessible is None or depth > 30:
        return objects
    objects.append(described(accessible, depth))
    for child in accessible:
        walk(child, depth + 1, objects)
    return objects


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def shown(event):
    if event.detail1 != 1:
        return
    role = role_name(event.source)
    say("shown", {"role": role, "name": event.source.name or ""})
    if role == "notification":
        say("announce", {"name": event.source.name})


def announced(event):
    # An announcement of its own, as newer toolkits make them: its text in
    # the event.
    if isinstance(event.any_data, str):
        say("announce", {"name": event.any_data})


def focused(event):
    # What a magnifier that follows the focus reads of the object: it keeps
    # the middle of these extents in view.
    if event.detail1 != 1:
        return
    source = event.source
    say("focused", {
        "role": role_name(source),
        "name": source.name or "",
        "id": source.get_accessible_id() or "",
        "focused": source.getState().contains(pyatspi.STATE_FOCUSED),
        "extents": extents(source),
    })


def renamed(event):
    # Nothing to do: listening keeps the names that the AT-SPI library holds
    # up to date, as a screen reader's listening does.
    pass


pending = b""


def command(channel, condition):
    global pending
    data = os.read(sys.stdin.fileno(), 4096)
    if not data:
        pyatspi.Registry.stop()
        return False
    pending += data
    while b"\n" in pending:
        line, pending = pending.split(b"\n", 1)
        words = line.decode().split()
        if words[:1] == ["tree"] and len(words) == 2:
            app = application(int(words[1]))
            say("tree", walk(app) if app is not None else None)
        elif words[:1] == ["quit"]:
            pyatspi.Registry.stop()
            return False
    return True


pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(renamed, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(announced, "object:announcement")
pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, command)
say("ready")
pyatspi.Registry.start()
