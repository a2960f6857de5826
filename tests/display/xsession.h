// SPDX-License-Identifier: GPL-3.0-or-later
// A real X server of the tests' own: Xvfb at 1280 x 1024 x 24 (screenPx) on
// a free display, with openbox managing its windows, or with no window manager, and
// a session bus of its own, as every desktop session has one.
#pragma once

#include "child.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace display {

// The server's one screen, in pixels.
inline const QSize screenPx(1280, 1024);

enum class WindowManager { Openbox, None };

class XSession {
public:
    // Starts the server and the window manager; check ready() after.
    explicit XSession(WindowManager manager = WindowManager::Openbox);
    ~XSession();

    bool ready() const { return ready_; }
    QString display() const { return display_; }
    // The environment of a client of this server: the tests' own, with
    // DISPLAY and the session bus set, no other platform or desktop chosen,
    // and the program's voice left off whatever the machine's setting.
    QProcessEnvironment environment() const;

    // Makes this process a client of the server, before its application is
    // made; says so on the error output and is false if the server is not up.
    bool serveThisProcess() const;

    // A tool of the X world run against this server, its standard output.
    QByteArray tool(const QString& program, const QStringList& arguments,
                    int* status = nullptr) const;

private:
    bool startSessionBus();

    // The first of the directories of settings that the clients read:
    // papilou.conf there leaves the voice off, before a school's setting in
    // /etc/xdg turns it on (a test that wants the voice asks for it).
    QTemporaryDir settings_;
    std::unique_ptr<Child> server_;
    std::unique_ptr<Child> sessionBus_;
    std::unique_ptr<Child> windowManager_;
    QString display_;
    QString sessionAddress_;
    bool ready_ = false;
};

// Polls until the condition holds, at most timeoutMs; never a fixed sleep.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

} // namespace display
