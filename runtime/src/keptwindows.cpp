// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptwindows.h"

#include "builder.h"
#include "widgets.h"

namespace runtime::detail {

KeptWindows::KeptWindows() = default;
KeptWindows::~KeptWindows() = default;

std::unique_ptr<FormWindow> KeptWindows::take(const WindowDef& def) {
    auto it = kept_.find(&def);
    if (it == kept_.end())
        return buildWindow(def);
    std::unique_ptr<FormWindow> window = std::move(it->second);
    kept_.erase(it);
    window->reuse();
    return window;
}

void KeptWindows::keep(const WindowDef& def, std::unique_ptr<FormWindow> window) {
    kept_.try_emplace(&def, std::move(window));
}

} // namespace runtime::detail
