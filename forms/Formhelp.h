#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

const runtime::WindowDef& FormhelpDefinition();
// The help window.
// The window's one named instance.
runtime::Form& Formhelp();
