// SPDX-License-Identifier: GPL-3.0-or-later
// A key held down, as it reaches the program on X: the X server repeats it by
// letting it go and pressing it again at the same time, over and over, and
// the program reads those events itself (its watch of the X server's events
// is given them here, as Qt's connection would), then gets Qt's key events
// for them: flagged as repeats; or, on a busy machine, where Qt handles a
// release before it has read the press that goes with it, as plain releases
// and presses; with the X server's times, or without them, as a screen
// reader's bridge passes key events on.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <cstdint>

namespace support {

enum class Repeats { Flagged, Unflagged, UnflaggedUntimed };

// The X server's keycodes of the keys the tests hold, and its clock.
inline std::uint8_t keycodeOf(Qt::Key key) {
    switch (key) {
    case Qt::Key_Space:
        return 65;
    case Qt::Key_Up:
        return 111;
    case Qt::Key_Down:
        return 116;
    case Qt::Key_Left:
        return 113;
    case Qt::Key_Right:
        return 114;
    default:
        return 0;
    }
}
inline std::uint32_t& serverTime() {
    static std::uint32_t time = 1000000;
    return time;
}

// One key event of the X server's, read by the program.
inline void xKeyEvent(QEvent::Type type, Qt::Key key, std::uint32_t time) {
    xcb_key_press_event_t event = {};
    event.response_type = type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = keycodeOf(key);
    event.time = time;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent(
        QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

// The X server's event, then Qt's for it, to the window that has the focus.
inline void serverKeyEvent(QWidget* window, QEvent::Type type, Qt::Key key,
                           Qt::KeyboardModifiers modifiers, std::uint32_t time, Repeats how,
                           bool repeat) {
    xKeyEvent(type, key, time);
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    QWindowSystemInterface::handleExtendedKeyEvent(
        window->windowHandle(), how == Repeats::UnflaggedUntimed ? 0 : time, type, key, modifiers,
        keycodeOf(key), 0, 0, text, repeat && how == Repeats::Flagged);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

// The key pressed, repeated that many times (from 660 ms on, every 40 ms, as
// the X server does by default), then let go.
inline void holdKey(QWidget* window, Qt::Key key, int repeats, Repeats how,
                    Qt::KeyboardModifiers modifiers = {}) {
    std::uint32_t& time = serverTime();
    time += 1000;
    serverKeyEvent(window, QEvent::KeyPress, key, modifiers, time, how, false);
    time += 660;
    for (int k = 0; k < repeats; ++k, time += 40) {
        serverKeyEvent(window, QEvent::KeyRelease, key, modifiers, time, how, true);
        serverKeyEvent(window, QEvent::KeyPress, key, modifiers, time, how, true);
    }
    serverKeyEvent(window, QEvent::KeyRelease, key, modifiers, time, how, false);
}

// The key pressed and let go at once, as a hand does, its events read as
// Qt reads them when busy: unflagged and untimed, as a held key's would be.
inline void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    holdKey(window, key, 0, Repeats::UnflaggedUntimed, modifiers);
}

} // namespace support
