// SPDX-License-Identifier: GPL-3.0-or-later
#include "loadedform.h"

#include "keyboardpoint.h"
#include "widgets.h"

namespace runtime::detail {

LoadedForm::LoadedForm(Engine& e, Form& f) : engine(e), form(f) {}

LoadedForm::~LoadedForm() = default;

ControlEntry* LoadedForm::control(std::string_view name) {
    for (ControlEntry& c : controls)
        if (c.state->name == name)
            return &c;
    return nullptr;
}

void LoadedForm::stopTimers() {
    for (ControlEntry& c : controls)
        if (c.state->slot)
            c.state->slot->stop();
}

void LoadedForm::focusFirst() {
    for (QWidget* w : tabOrder) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void LoadedForm::focusAwayFrom(QWidget& leaving) {
    QWidget* focus = leaving.window()->focusWidget();
    if (!played || !focus || (focus != &leaving && !leaving.isAncestorOf(focus)))
        return;
    QWidget& box = played->box();
    if (&box != &leaving && !leaving.isAncestorOf(&box) && box.isVisible() && box.isEnabled())
        box.setFocus(Qt::OtherFocusReason);
}

} // namespace runtime::detail
