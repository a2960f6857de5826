#!/usr/bin/env bash
# Builds Papilou and its benchmarks if needed (installing what is missing on Debian 12)
# and runs them on an X server of their own. Arguments name the figures to take
# (firstpaint, memory, switch, blink, idle, gnome); none: all of them.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/prepare.sh
papilou_install
papilou_build
exec build/bench/papilou_bench "$@"
