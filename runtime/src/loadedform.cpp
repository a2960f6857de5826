// SPDX-License-Identifier: GPL-3.0-or-later
#include "loadedform.h"

#include "engine.h"
#include "widgets.h"

namespace runtime::detail {

LoadedForm::LoadedForm(Engine& e, Form& f) : engine(e), form(f) {}

LoadedForm::~LoadedForm() {
    if (live_)
        engine.withdraw(*this);
}

ControlEntry* LoadedForm::control(std::string_view name) {
    for (ControlEntry& c : controls)
        if (c.state->name == name)
            return &c;
    return nullptr;
}

void LoadedForm::deliver(const std::string& control, Event event) {
    if (!live_ || engine.ended())
        return;
    // A hidden window takes no clicks, even those already on their way to it.
    if (event == Event::Click && !shown_)
        return;
    auto it = handlers.find(std::pair(control, event));
    if (it != handlers.end())
        engine.dispatch(it->second);
}

void LoadedForm::stopTimers() {
    for (ControlEntry& c : controls)
        if (c.state->slot)
            c.state->slot->stop();
}

void LoadedForm::show() {
    shown_ = true;
    engine.windows().show(*window);
    focusFirst();
}

void LoadedForm::hide() {
    shown_ = false;
    engine.windows().hide(*window);
}

void LoadedForm::shutdown() {
    live_ = false;
    engine.withdraw(*this);
    stopTimers();
    hide();
}

void LoadedForm::focusFirst() {
    for (QWidget* w : tabOrder) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace runtime::detail
