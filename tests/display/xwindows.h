// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows as the X server and the window manager see them, and
// the real input that xdotool and wmctrl send them.
#pragma once

#include "xsession.h"

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace display {

struct XWindow {
    QString id;
    QString title;
    QRect client;   // the window itself, menu bar included, in screen pixels
    QMargins frame; // what the window manager adds around it

    QRect outer() const { return client.marginsAdded(frame); }
};

// The mapped windows of a process, as the server reports them.
QList<XWindow> visibleWindows(const XSession& x, qint64 pid);

// Waits until the process shows exactly one window, titled so, framed by the
// window manager and at rest.
std::optional<XWindow> waitForWindow(const XSession& x, qint64 pid, const QString& title,
                                     int timeoutMs = 10000);

// Input as the user gives it: the pointer moved there and clicked, keys typed
// to the window that has the focus.
void click(const XSession& x, QPoint screen);
void typeKeys(const XSession& x, const QStringList& keys);
// Asks the window manager to focus the window.
void activate(const XSession& x, const XWindow& w);
// Types the keys, if any, to the window that has the focus, then waits for
// the process's next window, titled so, and activates it.
std::optional<XWindow> keysToWindow(const XSession& x, qint64 pid, const QStringList& keys,
                                    const QString& title);
// Asks the window manager to close the window, as its close box does.
void closeByWindowManager(const XSession& x, const XWindow& w);

} // namespace display
