// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box played from the keyboard: a point over its client area that
// the arrow keys move and Space clicks, the small cross that shows it, and
// where the point is, in words, for those who cannot see the cross.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QPainter;
class QWidget;

namespace runtime::detail {

// A named part of the picture: the rectangles it is made of.
struct NamedRegion {
    QString name;
    QList<QRect> rects;
};

class KeyboardPoint {
public:
    // box takes the focus and the keys; client is where the point lies and
    // the cross is drawn, and what the moves keep it inside. The first of
    // the regions that holds the point names it.
    KeyboardPoint(QWidget& box, QWidget& client, QPoint start, std::vector<NamedRegion> regions);

    // The arrows move the point 5 pixels, 1 with Shift, and show the cross;
    // Space shows it too and clicks at the point. False for any other key,
    // which goes on as if there were no point.
    bool keyPress(const QKeyEvent& event);
    // The cross, while the box has the focus and once a key has shown it:
    // before that the box looks as it was designed.
    void paint(QPainter& painter) const;

    // The name of the region that holds the point; empty in none.
    QString region() const { return regionAt(point_); }

    // Told what is to be heard: the name of the region a move enters, and
    // the edge word when a press meets the edge of the picture.
    std::function<void(const QString& text)> announce;

private:
    QString regionAt(QPoint p) const;
    // A left click at the point, to the topmost visible control there, as
    // Qt routes the mouse: the stacking order and any control over the box
    // decide, and the focus stays where it is.
    void click();

    QWidget& box_;
    QWidget& client_;
    QPoint point_;
    std::vector<NamedRegion> regions_;
    bool shown_ = false;
};

} // namespace runtime::detail
