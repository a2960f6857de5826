// SPDX-License-Identifier: GPL-3.0-or-later
// The solution window: the startup window, the tongue beside its solution.
#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

// What the window is made of.
const runtime::WindowDef& formacceuilDefinition();
// Its one named instance.
runtime::Form& formacceuil();
