// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardpoint.h"

#include "accessibility.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace runtime::detail {

namespace {

constexpr int step = 5;
constexpr int fineStep = 1;
// Heard when a press meets the edge of the picture: the point goes no
// further that way.
const char* const edgeWord = "bord";

QPoint inside(const QWidget& client, QPoint p) {
    return {std::clamp(p.x(), 0, std::max(0, client.width() - 1)),
            std::clamp(p.y(), 0, std::max(0, client.height() - 1))};
}

} // namespace

KeyboardPoint::KeyboardPoint(QWidget& box, QWidget& client, QPoint start,
                             std::vector<NamedRegion> regions)
    : box_(box), client_(client), point_(start), regions_(std::move(regions)) {}

QString KeyboardPoint::regionAt(QPoint p) const {
    for (const NamedRegion& r : regions_)
        for (const QRect& rect : r.rects)
            if (rect.contains(p))
                return r.name;
    return {};
}

bool KeyboardPoint::keyPress(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Space) {
        if (modifiers != Qt::NoModifier)
            return false;
        // One click for one press, however long the key is held.
        if (!event.isAutoRepeat()) {
            if (!shown_) {
                shown_ = true;
                client_.update();
            }
            click();
        }
        return true;
    }
    QPoint direction;
    switch (event.key()) {
    case Qt::Key_Left:
        direction = {-1, 0};
        break;
    case Qt::Key_Right:
        direction = {1, 0};
        break;
    case Qt::Key_Up:
        direction = {0, -1};
        break;
    case Qt::Key_Down:
        direction = {0, 1};
        break;
    default:
        return false;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const int distance = modifiers == Qt::ShiftModifier ? fineStep : step;
    const QPoint wanted = point_ + direction * distance;
    const QString before = region();
    point_ = inside(client_, wanted);
    shown_ = true;
    client_.update();
    const QString now = region();
    // One announcement a press: a second one would cut the first short.
    QStringList heard;
    if (now != before && !now.isEmpty())
        heard << now;
    if (point_ != wanted)
        heard << QString::fromUtf8(edgeWord);
    if (!heard.isEmpty() && announce)
        announce(heard.join(QStringLiteral(", ")));
    if (now != before)
        regionChanged(box_);
    return true;
}

void KeyboardPoint::paint(QPainter& painter) const {
    if (!shown_ || !box_.hasFocus())
        return;
    // A cross 9 pixels across: black, edged with white so that it shows on
    // dark and light colours alike.
    const int x = point_.x();
    const int y = point_.y();
    painter.fillRect(x - 4, y - 1, 9, 3, Qt::white);
    painter.fillRect(x - 1, y - 4, 3, 9, Qt::white);
    painter.fillRect(x - 3, y, 7, 1, Qt::black);
    painter.fillRect(x, y - 3, 1, 7, Qt::black);
}

void KeyboardPoint::click() {
    QWidget* window = box_.window();
    const QPoint at = client_.mapTo(window, point_);
    QPointer<QWidget> target = window->childAt(at);
    if (!target)
        return;
    const QPointF local = target->mapFrom(window, at);
    const QPointF global = window->mapToGlobal(QPointF(at));
    // Not spontaneous, so Qt moves no focus; an event the target ignores goes
    // on to its parents as the mouse's would.
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(at), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace runtime::detail
