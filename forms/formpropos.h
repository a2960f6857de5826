#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

const runtime::WindowDef& formproposDefinition();
// The about window.
// The window's one named instance.
runtime::Form& formpropos();
