// SPDX-License-Identifier: GPL-3.0-or-later
// What the program is asked as it starts: its command line, and the setting
// a school gives all its machines in one file (/etc/xdg/papilou.conf, or
// papilou.conf in another directory of XDG_CONFIG_DIRS).
#pragma once

#include <optional>

namespace runtime::detail {

// --help: the options, in French, on the standard output; before anything
// else, so that it needs no display. The status to end with, or nothing.
std::optional<int> answerHelp(int argc, char** argv);

struct Options {
    bool voice = false;              // read aloud: --voix, or voix=true in the setting
    std::optional<int> endWith = {}; // an option the program does not know: said, status 2
};

// The arguments left once Qt has taken its own, and the system's setting.
Options readOptions(int argc, char** argv);

} // namespace runtime::detail
