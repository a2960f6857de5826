# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the screen reader's own entry point with its debug file line-buffered.

Run by the display tests with Debian's python3, with the screen reader's own
arguments, --debug-file=PATH among them. Left to itself the screen reader
writes that file in large blocks, and a test would wait for its lines long
after they were spoken.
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


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if "w" in mode and "b" not in mode and is_debug_file(file):
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


# Older versions open it with open(), newer ones through pathlib, which
# calls io.open.
builtins.open = line_buffered_open
io.open = line_buffered_open
sys.argv[0] = ENTRY
runpy.run_path(ENTRY, run_name="__main__")
