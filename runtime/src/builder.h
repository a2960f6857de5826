// SPDX-License-Identifier: GPL-3.0-or-later
// Building a loaded window from its definition: its widgets, menus, controls
// and tab order, then its handlers.
#pragma once

namespace runtime::detail {

struct LoadedForm;

// Makes the window and its controls as the definition describes them, placed
// but not shown; a faulty definition is the runtime's error.
void build(LoadedForm& form);

// Takes the definition's handlers, checking that each names an event of the
// window or of one of its controls, once.
void bindHandlers(LoadedForm& form);

} // namespace runtime::detail
