// SPDX-License-Identifier: GPL-3.0-or-later
// What the help and about windows have in common: how they open and how
// their back button leads to the main window.
#pragma once

#include "runtime/form.h"

namespace textwindow {

// The Load handler of either window: alone on the screen, centred.
void Form_Load(runtime::Form& w);

// "Précédent": back to the main window.
void Command1_Click(runtime::Form& w);

} // namespace textwindow
