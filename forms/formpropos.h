// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: what the program is.
#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

// What the window is made of.
const runtime::WindowDef& formproposDefinition();
// Its one named instance.
runtime::Form& formpropos();
