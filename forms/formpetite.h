#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

const runtime::WindowDef& formpetiteDefinition();
// The main window: the tongue without the solution.
// The window's one named instance.
runtime::Form& formpetite();
