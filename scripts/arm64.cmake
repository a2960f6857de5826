# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for arm64 with Debian's cross compiler, against the arm64
# libraries of a multiarch system (dpkg --add-architecture arm64); Qt's tools
# (moc, rcc) are the build machine's own. scripts/art-arm64.sh uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
