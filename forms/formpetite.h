// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the tongue without the solution.
#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

// What the window is made of.
const runtime::WindowDef& formpetiteDefinition();
// Its one named instance.
runtime::Form& formpetite();
