// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box played from the keyboard: a point over its client area that
// the arrow keys move and Space clicks, and the small cross that shows it.
#pragma once

#include <QPoint>

class QKeyEvent;
class QPainter;
class QWidget;

namespace runtime::detail {

class KeyboardPoint {
public:
    // box takes the focus and the keys; client is where the point lies and
    // the cross is drawn, and what the moves keep it inside.
    KeyboardPoint(QWidget& box, QWidget& client, QPoint start);

    // The arrows move the point 5 pixels, 1 with Shift, and show the cross;
    // once it is shown, Space clicks at the point. False for any other key,
    // which goes on as if there were no point.
    bool keyPress(const QKeyEvent& event);
    // The cross, while the box has the focus and once an arrow has moved the
    // point: before that the box looks as it was designed.
    void paint(QPainter& painter) const;

private:
    // A left click at the point, to the topmost visible control there, as
    // Qt routes the mouse: the stacking order and any control over the box
    // decide, and the focus stays where it is.
    void click();

    QWidget& box_;
    QWidget& client_;
    QPoint point_;
    bool shown_ = false;
};

} // namespace runtime::detail
