#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The art generator on a real arm64 processor's floating point: cross-built for
# arm64 with Debian's cross compiler and run under qemu-aarch64-static, it
# must draw every committed file in art/ again byte for byte.
#
#   scripts/art-arm64.sh [SOURCE_DIR]
#
# SOURCE_DIR (this tree by default) is the tree whose generator is built and
# whose art/ it is compared with. Then the art's tests that need no other
# program run there too: art_arithmetic, whose strict arithmetic must round as
# arm64 does, and art_architectures, whose x86-64 builds are skipped. Run it as root on an amd64 Debian 12 or 13
# root of its own, never on a machine others use: it adds arm64 to dpkg's
# architectures and installs arm64 Qt beside the machine's own. With
# ../shared/fresh-root: ../shared/fresh-root 'scripts/art-arm64.sh'.
# It prints each file as the same or how many bytes differ, and the tests'
# failures, skips and totals, and exits with 1 if a file differs or a test
# fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "${1:-$here/..}" && pwd)
work=$(mktemp -d /tmp/papilou-arm64.XXXXXX)

export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture arm64
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends cmake ninja-build g++ g++-aarch64-linux-gnu \
    qemu-user-static file qt6-base-dev qt6-base-dev-tools \
    qt6-base-dev:arm64 qt6-base-private-dev:arm64 qt6-svg-dev:arm64 libgif-dev:arm64 \
    libspeechd-dev:arm64 >/dev/null

cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/arm64.cmake" >/dev/null
targets=(papilou_artgen)
[ -f "$src/tests/art/tst_arithmetic.cpp" ] && targets+=(art_arithmetic art_architectures)
cmake --build "$work/build" --target "${targets[@]}" >/dev/null
file -b "$work/build/art/papilou_artgen"
qemu-aarch64-static "$work/build/art/papilou_artgen" "$work/drawn"

status=0
for f in "$src"/art/*.*; do
    name=$(basename "$f")
    [ -f "$work/drawn/$name" ] || continue
    if cmp -s "$f" "$work/drawn/$name"; then
        echo "$name: the same bytes"
    else
        echo "$name: $(cmp -l "$f" "$work/drawn/$name" 2>/dev/null | wc -l) bytes differ" \
            "($(stat -c %s "$f") committed, $(stat -c %s "$work/drawn/$name") drawn)"
        status=1
    fi
done
for f in "$work"/drawn/*; do
    [ -f "$src/art/$(basename "$f")" ] || { echo "$(basename "$f"): drawn, not committed"; status=1; }
done
for t in "${targets[@]:1}"; do
    qemu-aarch64-static "$work/build/tests/art/$t" >"$work/$t.log" 2>&1 || status=1
    for pattern in '^FAIL' '^SKIP' '^Totals'; do
        grep -m3 -A1 "$pattern" "$work/$t.log" || true
    done | sed "s/^/$t: /"
done
exit $status
