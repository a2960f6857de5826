// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told of the windows: a picture box is one
// picture with nothing inside it, so that the controls it holds (the zones
// over a picture) are never offered, and a window's announcer tells the texts
// that its labels ask to be heard.
#pragma once

#include <QString>
#include <QWidget>

namespace runtime::detail {

// From the program's start to its end: the accessible interfaces of the
// picture boxes and of the announcers.
void installAccessibility();
void removeAccessibility();

// A control just put inside a picture box: an interface that Qt made for it
// before, while nothing held it, goes, so that it tells nothing from now on.
void heldFromNowOn(QWidget& control);

// The region of a focused box's point has changed: what a screen reader read
// of the box is no longer true.
void regionChanged(QWidget& box);

// An object of the notification role, with no size and nothing drawn, named
// after the last text announced. A screen reader presents such an object
// each time it is shown: it is shown, or shown again, at each announcement.
class Announcer : public QWidget {
    Q_OBJECT
public:
    // Inside the window, hidden until the first announcement.
    explicit Announcer(QWidget* window);
    // Nothing is heard from a window that is not on the screen.
    void announce(const QString& text);
    // Announced each time the window is shown, once it is active and its
    // focus has been told.
    void announceOnOpening(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString opening_;
    bool opened_ = false;
};

} // namespace runtime::detail
