# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the screen reader's own entry point with its debug file line-buffered.

Run by the display tests with Debian's python3, with the screen reader's own
arguments, --debug-file=PATH among them. Left to itself the screen reader
writes that file in large blocks, and a test would wait for its lines long
after they were spoken.
"""

import builtins
import runpy
import sys

ENTRY = "/usr/bin/orca"

debug_file = None
for argument in sys.argv[1:]:
    if argument.startswith("--debug-file="):
        debug_file = argument.split("=", 1)[1]

real_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if debug_file is not None and file == debug_file and "w" in mode:
        return real_open(file, mode, buffering=1, encoding="utf-8")
    return real_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv[0] = ENTRY
runpy.run_path(ENTRY, run_name="__main__")
