// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine.h"
#include "loadedform.h"
#include "look.h"
#include "runtime/form.h"
#include "speech.h"
#include "windows.h"

#include <QLabel>
#include <QPushButton>

namespace runtime {

Control::~Control() = default;

const std::string& Control::name() const {
    return d.name;
}
bool Control::visible() const {
    return d.visible;
}

void Control::setVisible(bool visible) {
    if (d.visible != visible) {
        d.visible = visible;
        if (QWidget* w = d.widget) {
            if (!visible)
                d.owner.focusAwayFrom(*w);
            w->setVisible(visible);
        }
    }
    // Each showing may be heard, that of a label already shown too: it may
    // be a second answer in a row.
    if (visible && d.widget && d.owner.speech)
        d.owner.speech->shown(d.name, *d.widget);
}

Color Label::backColor() const {
    return d.backColor;
}

void Label::setBackColor(Color color) {
    if (d.backColor == color)
        return;
    const QColor painted = detail::toQColor(color);
    d.backColor = color;
    if (QWidget* w = d.widget) {
        // Button face is the palette's own: the label goes back to it rather
        // than keep a palette of its own.
        QPalette palette;
        if (color != buttonFace)
            palette.setColor(QPalette::Window, painted);
        w->setPalette(palette);
    }
}

std::string Label::caption() const {
    auto* w = qobject_cast<QLabel*>(d.widget.data());
    return w ? w->text().toStdString() : std::string();
}

std::string CommandButton::caption() const {
    auto* w = qobject_cast<QPushButton*>(d.widget.data());
    return w ? w->text().toStdString() : std::string();
}

bool Timer::enabled() const {
    return d.enabled;
}
int Timer::interval() const {
    return d.interval;
}

void Timer::setEnabled(bool enabled) {
    if (d.enabled == enabled)
        return;
    d.enabled = enabled;
    if (!d.slot)
        return;
    if (enabled && d.owner.engine.windows().loaded(d.owner))
        d.slot->start(d.interval);
    else
        d.slot->stop();
}

} // namespace runtime
