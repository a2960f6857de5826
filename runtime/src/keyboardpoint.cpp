// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardpoint.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace runtime::detail {

namespace {

constexpr int step = 5;
constexpr int fineStep = 1;
// The cross: 9 pixels across, the point in its middle.
constexpr int crossReach = 4;

QPoint inside(const QWidget& client, QPoint p) {
    return {std::clamp(p.x(), 0, std::max(0, client.width() - 1)),
            std::clamp(p.y(), 0, std::max(0, client.height() - 1))};
}

const NamedRegion nowhere;

} // namespace

KeyboardPoint::KeyboardPoint(QWidget& box, QWidget& client, QPoint start,
                             std::vector<NamedRegion> regions)
    : box_(box), client_(client), point_(start), regions_(std::move(regions)) {
    follow(client_);
}

const NamedRegion& KeyboardPoint::regionAt(QPoint p) const {
    for (const NamedRegion& r : regions_)
        for (const QRect& rect : r.rects)
            if (rect.contains(p))
                return r;
    return nowhere;
}

QString KeyboardPoint::where() const {
    const NamedRegion& r = regionAt(point_);
    return r.where.isEmpty() ? r.name : r.where;
}

QRect KeyboardPoint::cross() const {
    const QPoint reach(crossReach, crossReach);
    return QRect(point_ - reach, point_ + reach) & client_.rect();
}

bool KeyboardPoint::keyPress(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    if (event.key() == Qt::Key_Space) {
        // One click for one press, however long the key is held, as a held
        // mouse button clicks once; Shift, still held from fine steps,
        // changes nothing.
        if (repeats(event)) {
            if (spacePressed)
                spacePressed(true);
            return true;
        }
        if (!shown_) {
            shown_ = true;
            client_.update();
        }
        const std::uint32_t key = event.nativeScanCode();
        if (const std::optional<unsigned> letGo = releases_.letGo(key))
            clicked_ = std::pair(key, *letGo);
        else
            clicked_.reset();
        if (spacePressed)
            spacePressed(false);
        click();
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
    const int distance = modifiers == Qt::ShiftModifier ? fineStep : step;
    const QPoint wanted = point_ + direction * distance;
    const QPoint from = point_;
    shown_ = true;
    const bool entered = moveTo(inside(client_, wanted));
    if (moved)
        moved({.byKey = true,
               .entered = entered,
               .stopped = point_ != wanted,
               .stayed = point_ == from});
    return true;
}

bool KeyboardPoint::repeats(const QKeyEvent& press) const {
    // Flagged by Qt, or the key that last clicked, not let go since but to
    // repeat (keyreleases.h).
    if (press.isAutoRepeat())
        return true;
    const std::optional<unsigned> letGo = releases_.letGo(press.nativeScanCode());
    return letGo && clicked_ && *clicked_ == std::pair(press.nativeScanCode(), *letGo);
}

bool KeyboardPoint::moveTo(QPoint p) {
    const QString before = region();
    point_ = p;
    client_.update();
    return region() != before;
}

bool KeyboardPoint::crossShown() const {
    return shown_ && box_.hasFocus();
}

void KeyboardPoint::paint(QPainter& painter) const {
    if (!crossShown())
        return;
    // A cross 9 pixels across: black, edged with white so that it shows on
    // dark and light colours alike.
    const int x = point_.x();
    const int y = point_.y();
    const int across = 2 * crossReach + 1;
    painter.fillRect(x - crossReach, y - 1, across, 3, Qt::white);
    painter.fillRect(x - 1, y - crossReach, 3, across, Qt::white);
    painter.fillRect(x - crossReach + 1, y, across - 2, 1, Qt::black);
    painter.fillRect(x, y - crossReach + 1, 1, across - 2, Qt::black);
}

void KeyboardPoint::follow(QWidget& control) {
    control.installEventFilter(this);
}

bool KeyboardPoint::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = client_.mapFromGlobal(press->globalPosition()).toPoint();
        if (press->button() == Qt::LeftButton && client_.rect().contains(at)) {
            const bool entered = moveTo(at);
            if (moved)
                moved({.entered = entered});
        }
    }
    return false;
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
