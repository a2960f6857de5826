// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: how to play.
#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

// What the window is made of.
const runtime::WindowDef& FormhelpDefinition();
// Its one named instance.
runtime::Form& Formhelp();
