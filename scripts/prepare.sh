# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./run, ./test and ./bench: installs what is missing, then builds build/.
# The same names serve Debian 12 and Debian 13.

# The program and its build, its tests' included: Qt 6 (with the platform
# headers through which the tests switch accessibility on, and Qt Svg, which
# draws the scalable menu icon in its test), giflib, the fonts and the tools,
# with dpkg-dev, which builds the Debian package; and the voice (--voix): the
# header of speech-dispatcher's client library, the speech server and
# espeak-ng's voices, French among them; and the header of the X protocol's
# events, through which the program tells a held key's repeats (libxcb1-dev).
PAPILOU_PACKAGES=(qt6-base-dev qt6-base-private-dev qt6-svg-dev libgif-dev fonts-comic-neue
    fonts-liberation2 cmake ninja-build g++ dpkg-dev
    libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng libxcb1-dev)

# What the tests and benchmarks drive: the real X server, window manager and
# X tools of the display tests; the session bus, accessibility bus and AT-SPI
# client that read the program as a screen reader does; the Wayland
# compositor and Qt's Wayland plugin of the check on a Wayland session; the
# validators of the install and package tests; the GTK theme that Qt would
# load on GNOME, of the check that the program loads none; what the package
# tests build the Debian package with (debhelper, and build-essential, which
# dpkg-buildpackage asks for) and check it with (lintian); Debian's clang and
# its sanitizer runtimes, for the second build of every test.
PAPILOU_TEST_PACKAGES=(clang libclang-rt-dev
    xvfb openbox xdotool wmctrl imagemagick x11-utils
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    weston qt6-wayland
    desktop-file-utils appstream
    qt6-gtk-platformtheme
    debhelper build-essential lintian)
# What only the benchmarks use: valgrind, whose callgrind counts the
# instructions to the first paint.
PAPILOU_BENCH_PACKAGES=(valgrind)

# On amd64, the 32-bit C and C++ libraries, with which the art tests build
# the drawing again as i386 computes it.
if [ "$(dpkg --print-architecture 2>/dev/null)" = amd64 ]; then
    PAPILOU_TEST_PACKAGES+=(g++-multilib)
fi
# The screen reader that the display tests hear the program through (its
# speech server and voice are the program's own, above), and the settings
# tools that switch it on.
PAPILOU_TEST_PACKAGES+=(orca espeak-ng libglib2.0-bin dconf-gsettings-backend dconf-service)

# The packages named that are not installed.
papilou_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
    done
}

# Says how to install the packages named, with a command the user can run
# as they are, and fails.
papilou_say_install() {
    echo "papilou: these Debian packages are missing: $*" >&2
    echo "papilou: install them as root, then run this command again:" >&2
    if [ "$(id -u)" -eq 0 ]; then
        echo "  apt-get update && apt-get install -y $*" >&2
    else
        echo "  su -c 'apt-get update && apt-get install -y $*'" >&2
    fi
    return 1
}

# Installs what is missing of the packages named: as root, or through sudo
# where the user may use it; otherwise says how.
papilou_install() {
    local missing
    missing=$(papilou_missing_packages "$@" | tr '\n' ' ')
    missing=${missing% }
    [ -z "$missing" ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # sudo asks for a password only where there is a terminal to ask on.
        if ! command -v sudo >/dev/null 2>&1 || { ! sudo -n true 2>/dev/null && ! [ -t 0 ]; }; then
            papilou_say_install $missing
            return
        fi
        sudo=(sudo)
    fi
    echo "papilou: installing $missing" >&2
    if ! { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing; }; then
        papilou_say_install $missing
        return
    fi
}

# Builds the targets named into build/, or everything when none is named.
papilou_build() {
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || return 1
    fi
    if [ $# -gt 0 ]; then
        cmake --build build --target "$@"
    else
        cmake --build build
    fi
}

# The same program and tests built with the sanitizers, in build-asan/, by
# clang: so every run of the tests builds the whole tree with two compilers.
papilou_build_sanitized() {
    if [ ! -f build-asan/build.ninja ]; then
        CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DPAPILOU_SANITIZE=ON >/dev/null || return 1
    fi
    cmake --build build-asan
}
