// SPDX-License-Identifier: GPL-3.0-or-later
// Building a loaded window from its definition: its window and menus, its
// controls and tab order, then its handlers.
#pragma once

#include "runtime/definition.h"

#include <memory>

namespace runtime::detail {

class FormWindow;
struct LoadedForm;

// The window of a form with its menus, empty of controls, laid out, hidden.
std::unique_ptr<FormWindow> buildWindow(const WindowDef& def);

// Fills the form's window (a kept one, or a new one) with its controls as the
// definition describes them, placed but not shown; a faulty definition is the
// runtime's error.
void build(LoadedForm& form);

// Takes the definition's handlers, checking that each names an event of the
// window or of one of its controls, once.
void bindHandlers(LoadedForm& form);

} // namespace runtime::detail
