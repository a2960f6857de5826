// SPDX-License-Identifier: GPL-3.0-or-later
// Building a loaded window from its definition: its window and menus, its
// controls and tab order, then its handlers.
#pragma once

#include "runtime/definition.h"

namespace runtime::detail {

struct LoadedForm;

// Makes the form's window, its menus and its controls as the definition
// describes them, placed but not shown; a faulty definition is the runtime's
// error.
void build(LoadedForm& form);

// Takes the definition's handlers, checking that each names an event of the
// window or of one of its controls, once.
void bindHandlers(LoadedForm& form);

} // namespace runtime::detail
