// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box played from the keyboard: a point over its client area that
// the arrow keys move, Space clicks and the mouse puts where it clicks, the
// small cross that shows it, and the region the point is in, for those who
// cannot see the cross (what is said of it is the window's speech's).
#pragma once

#include "keyreleases.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QPainter;
class QWidget;

namespace runtime::detail {

// A named part of the picture: the rectangles it is made of, and how a
// sentence says that the point lies there.
struct NamedRegion {
    QString name;
    QList<QRect> rects;
    QString where;
};

// One move of the point, as what is said of it needs to know it.
struct PointMove {
    bool byKey = false;   // an arrow; else the mouse
    bool entered = false; // into another region
    bool stopped = false; // the edge of the picture stopped it, wholly or in part
    bool stayed = false;  // wholly: the point is where it was
};

class KeyboardPoint : public QObject {
    Q_OBJECT
public:
    // box takes the focus and the keys; client is where the point lies and
    // the cross is drawn, and what the moves keep it inside. The first of
    // the regions that holds the point names it.
    KeyboardPoint(QWidget& box, QWidget& client, QPoint start, std::vector<NamedRegion> regions);

    // The arrows move the point 5 pixels, 1 with Shift, and show the cross;
    // Space, with Shift too, shows it and clicks at the point, once however
    // long it is held. False for any other key, which goes on as if there
    // were no point.
    bool keyPress(const QKeyEvent& event);
    // The cross, while the box has the focus and once a key has shown it:
    // before that the box looks as it was designed.
    void paint(QPainter& painter) const;
    // A press of the mouse's left button on that control, held by the box,
    // puts the point where it was pressed, so that the keys go on from the
    // last sugar. The client area follows from the start.
    void follow(QWidget& control);

    QWidget& box() const { return box_; }
    QWidget& client() const { return client_; }
    // Where the point is, in pixels of the client area.
    QPoint at() const { return point_; }
    // The cross that shows it, drawn or not: its square in the client area,
    // the part outside cut off.
    QRect cross() const;
    // The region that holds the point, and how a sentence says it is there;
    // empty in none.
    QString region() const { return regionAt(point_).name; }
    QString where() const;
    // What assistive technology calls the point, and what a screen reader
    // is told of it and of its box before the box's own description: the
    // window's speech says them (speech.h).
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    QString told() const { return told_; }
    void setTold(const QString& text) { told_ = text; }
    // Whether the cross is drawn: once a key has shown it, while the box has
    // the focus.
    bool crossShown() const;

    // Told of each move, by an arrow or the mouse, once the point is there.
    std::function<void(const PointMove& move)> moved;
    // Told of each press of Space before its click, and of each repeat of
    // it, the key held, which clicks nothing.
    std::function<void(bool repeat)> spacePressed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const NamedRegion& regionAt(QPoint p) const;
    // A left click at the point, to the topmost visible control there, as
    // Qt routes the mouse: the stacking order and any control over the box
    // decide, and the focus stays where it is.
    void click();
    // A press of Space that repeats the last, the key held down.
    bool repeats(const QKeyEvent& press) const;
    // The point there: true if it is in another region now.
    bool moveTo(QPoint p);

    QWidget& box_;
    QWidget& client_;
    QPoint point_;
    std::vector<NamedRegion> regions_;
    QString name_;
    QString told_;
    bool shown_ = false;
    // The key of the last Space that clicked, and how often it had been let
    // go then, as the X server tells.
    KeyReleases releases_;
    std::optional<std::pair<std::uint32_t, unsigned>> clicked_;
};

} // namespace runtime::detail
