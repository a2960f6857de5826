// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "engine.h"
#include "keyboardpoint.h"
#include "loadedform.h"
#include "look.h"
#include "runtime/form.h"
#include "text.h"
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
        if (QWidget* w = d.widget)
            w->setVisible(visible);
    }
    // Each showing is heard, that of a label already shown too: it may be a
    // second answer in a row.
    auto* label = qobject_cast<QLabel*>(d.widget.data());
    if (!visible || !d.announced || !label || !d.owner.announcer)
        return;
    detail::KeyboardPoint* point = d.owner.played;
    // The box tells it before it is heard, so that the screen reader has it
    // anew when the answer ends.
    if (point)
        point->setLastAnswer(label->text());
    // Where the point is, if it is anywhere in words.
    QString after = d.saidAfter;
    if (point && after.contains(QLatin1String("%1"))) {
        const QString where = point->where();
        after = where.isEmpty() ? QString() : after.arg(where);
    }
    d.owner.announcer->announce(detail::sentences({label->text(), after}));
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
