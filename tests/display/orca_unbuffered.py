# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the screen reader's own entry point with its debug file unbuffered,
beside any other screen reader of the same user.

Run by the display tests with Debian's python3, with the screen reader's own
arguments, --debug-file=PATH among them. The screen reader refuses to start
while another one of the same user runs anywhere on the machine, and its
option to replace that one would end it, perhaps the one a blind developer
is listening to: here the display, buses, home and speech server are the
test's own, so that check is turned off. Left to itself the screen reader
writes that file in large blocks, and a test would wait for its lines long
after they were spoken. Each write goes to the file at once, through no
buffer of Python's own: under load the newer screen reader writes to it
from inside a write of its own, which a buffered file refuses, and the event
it was presenting is lost.
"""

import builtins
import io
import os
import runpy
import sys

ENTRY = "/usr/bin/orca"

debug_file = None
for argument in sys.argv[1:]:
    if argument.startswith("--debug-file="):
        debug_file = os.path.realpath(argument.split("=", 1)[1])

real_open = io.open


def is_debug_file(file):
    try:
        return debug_file is not None and os.path.realpath(os.fspath(file)) == debug_file
    except TypeError:  # a file descriptor
        return False


class DebugLog:
    """A text file that writes each text straight to its descriptor."""

    def __init__(self, path, mode):
        self.name = path
        flags = os.O_WRONLY | os.O_CREAT | (os.O_APPEND if "a" in mode else os.O_TRUNC)
        self._fd = os.open(path, flags, 0o644)

    def write(self, text):
        os.write(self._fd, text.encode("utf-8", "replace"))
        return len(text)

    def writelines(self, lines):
        self.write("".join(lines))

    def flush(self):
        pass

    def fileno(self):
        return self._fd

    def close(self):
        if self._fd >= 0:
            os.close(self._fd)
            self._fd = -1

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def debug_file_open(file, mode="r", buffering=-1, *args, **kwargs):
    if ("w" in mode or "a" in mode) and "b" not in mode and is_debug_file(file):
        return DebugLog(debug_file, mode)
    return real_open(file, mode, buffering, *args, **kwargs)


# Older versions open it with open(), newer ones through pathlib, which
# calls io.open.
builtins.open = debug_file_open
io.open = debug_file_open
sys.argv[0] = ENTRY
# The entry point's functions, loaded without running it, so that the check
# for other screen readers can be replaced before it runs. Its functions see
# the module's own globals, not the copy that run_path returns.
entry = runpy.run_path(ENTRY, run_name="orca_entry")["main"].__globals__
if "otherOrcas" not in entry:
    sys.exit("orca_unbuffered: this screen reader has no otherOrcas check to turn off")
entry["otherOrcas"] = lambda: []
sys.exit(entry["main"]())
