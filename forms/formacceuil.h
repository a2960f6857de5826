#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

const runtime::WindowDef& formacceuilDefinition();
// The solution window: the startup window, the tongue beside its solution.
// The window's one named instance.
runtime::Form& formacceuil();
