// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of unloaded forms, emptied of their controls and kept for the
// next load of the same form: that load builds its controls afresh but finds
// the window, its menus and its native window already made, which is most of
// what a switch between two windows costs.
#pragma once

#include "runtime/definition.h"

#include <map>
#include <memory>

namespace runtime::detail {

class FormWindow;

class KeptWindows {
public:
    KeptWindows();
    ~KeptWindows();
    KeptWindows(const KeptWindows&) = delete;
    KeptWindows& operator=(const KeptWindows&) = delete;

    // The window kept for that form, or a new one.
    std::unique_ptr<FormWindow> take(const WindowDef& def);
    // An emptied, hidden window; one is kept for each form, and a second one
    // (a form unloaded and loaded again in one handler has two) goes.
    void keep(const WindowDef& def, std::unique_ptr<FormWindow> window);

private:
    std::map<const WindowDef*, std::unique_ptr<FormWindow>> kept_;
};

} // namespace runtime::detail
