// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told of the windows: a picture box is one
// picture with nothing inside it, so that the controls it holds (the zones
// over a picture) are never offered, but for the point of a box played from
// the keyboard, an object of its own where its cross is; and a window's
// announcer carries what the window's speech has to say to a screen reader.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace runtime::detail {

// From the program's start to its end: the accessible interfaces of the
// picture boxes and of the announcers.
void installAccessibility();
void removeAccessibility();

// A control just put inside a picture box: an interface that Qt made for it
// before, while nothing held it, goes, so that it tells nothing from now on.
void heldFromNowOn(QWidget& control);

class KeyboardPoint;

// What a screen reader read of a box is no longer true: the region of its
// point, or its window's last answer, has changed.
void toldAnew(QWidget& box);
// The point of a box told as the focus, where it is now: a magnifier follows
// it there, and a screen reader reads it anew when asked.
void toldAsFocus(KeyboardPoint& point);

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// An object of the notification role, with no size and nothing drawn, named
// after the last text it said, that a screen reader presents each time it
// is shown: it is shown, or shown again, to say a text.
class NotificationVoice : public QWidget {
    Q_OBJECT
public:
    // Inside the window, hidden until it first says something.
    explicit NotificationVoice(QWidget* window);
    void say(const QString& text);
};
#endif

// Where a window's words reach a screen reader, wherever its focus is: from
// Qt 6.8 on, as announcements; before, through notification voices. What is
// said, and when, is the window's speech's (speech.h). A child of the window,
// which goes with it.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);
    void announce(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Two, in turn: of two showings of one object that come close together,
    // a screen reader says the later only, with its name of that moment.
    std::array<NotificationVoice*, 2> voices_ = {};
    int next_ = 0;
#endif
};

} // namespace runtime::detail
