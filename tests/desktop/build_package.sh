#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a packager does, with dpkg-buildpackage, twice:
# into OUT_DIR/first, then again from another directory into OUT_DIR/second,
# for the package tests to find it and to compare the two byte for byte.
# Each build is on a copy of the sources: the files git knows, changes
# included, so that no build directory inside the clone is copied. The
# package's own tests are left out: they are the ones running this.
#   build_package.sh SOURCE_DIR OUT_DIR
set -eu
source_dir=$1 out_dir=$2
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

copy_sources() {
    mkdir -p "$1"
    if [ -e "$source_dir/.git" ] && command -v git >/dev/null 2>&1; then
        # A file deleted but not yet committed is listed, and skipped.
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
            tar -C "$source_dir" --null --ignore-failed-read -T - -cf - 2>/dev/null |
            tar -C "$1" -xf -
    else
        tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude='./obj-*' -cf - . |
            tar -C "$1" -xf -
    fi
}

build() {
    copy_sources "$1"
    (cd "$1" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -b -us -uc)
}

rm -rf "$out_dir"
build "$out_dir/first/papilou"
build "$out_dir/second/elsewhere/papilou-1.4"
mv "$out_dir"/second/elsewhere/*.deb "$out_dir/second/"
