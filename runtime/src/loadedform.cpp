// SPDX-License-Identifier: GPL-3.0-or-later
#include "loadedform.h"

#include "accessibility.h"
#include "engine.h"
#include "widgets.h"

namespace runtime::detail {

LoadedForm::LoadedForm(Engine& e, Form& f) : engine(e), form(f) {}

LoadedForm::~LoadedForm() {
    if (live)
        engine.withdraw(*this);
    // The timers stop before the widgets go; the window is kept for the next load.
    controls.clear();
    delete announcer;
    if (window) {
        window->clear();
        engine.keptWindows.keep(form.definition(), std::move(window));
    }
}

ControlEntry* LoadedForm::control(std::string_view name) {
    for (ControlEntry& c : controls)
        if (c.state->name == name)
            return &c;
    return nullptr;
}

void LoadedForm::deliver(const std::string& control, Event event) {
    if (!live || engine.ended())
        return;
    // A hidden window takes no clicks, even those already on their way to it.
    if (event == Event::Click && !shown)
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
    shown = true;
    if (window->exposed)
        engine.awaitExposure(*window);
    // A window coming on the screen is made active once it is drawn; one on
    // it already, at once.
    const bool onScreen = window->isVisible();
    window->show();
    if (onScreen)
        window->activateWindow();
    focusFirst();
}

void LoadedForm::hide() {
    shown = false;
    engine.takeOffScreen(*window);
}

void LoadedForm::shutdown() {
    live = false;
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
