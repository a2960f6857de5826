// SPDX-License-Identifier: GPL-3.0-or-later
#include "xsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace display {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (condition())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

XSession::XSession(WindowManager manager) {
    QFile voiceOff(settings_.filePath(QStringLiteral("papilou.conf")));
    if (!settings_.isValid() || !voiceOff.open(QIODevice::WriteOnly) ||
        voiceOff.write("[General]\nvoix=false\n") < 0)
        return;
    voiceOff.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server writes the number of the display it found free on its output.
    server_ = std::make_unique<Child>(
        QStringLiteral("Xvfb"),
        QStringList{"-displayfd", "1", "-screen", "0",
                    QStringLiteral("%1x%2x24").arg(screenPx.width()).arg(screenPx.height()),
                    "-nolisten", "tcp", "-noreset"},
        env, false);
    QByteArray number;
    waitUntil([&] {
        number = server_->output();
        return number.contains('\n') || !server_->running();
    });
    if (!number.contains('\n'))
        return;
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    if (!startSessionBus())
        return;
    if (manager == WindowManager::None) {
        int status = 0;
        tool("xprop", {"-root", "-len", "0"}, &status);
        ready_ = status == 0;
        return;
    }
    windowManager_ = std::make_unique<Child>(QStringLiteral("openbox"), QStringList{"--sm-disable"},
                                             environment());
    // openbox is ready once it names itself the supporting window manager.
    ready_ = waitUntil([&] {
        int status = 0;
        const QByteArray out = tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &status);
        return status == 0 && out.contains("window id");
    });
}

// Without a bus of its own, a client would look for the developer's, or
// start one with dbus-launch where that is installed.
bool XSession::startSessionBus() {
    // The bus writes its address on its output.
    sessionBus_ = std::make_unique<Child>(QStringLiteral("dbus-daemon"),
                                          QStringList{"--session", "--nofork", "--print-address=1"},
                                          environment(), false);
    QString address;
    waitUntil([&] {
        address = QString::fromUtf8(sessionBus_->output());
        return address.contains('\n') || !sessionBus_->running();
    });
    sessionAddress_ = address.section('\n', 0, 0).trimmed();
    if (sessionAddress_.isEmpty())
        std::fprintf(stderr, "no session bus: dbus-daemon did not start\n");
    return !sessionAddress_.isEmpty();
}

XSession::~XSession() {
    windowManager_.reset();
    sessionBus_.reset();
    server_.reset();
}

bool XSession::serveThisProcess() const {
    if (!ready_) {
        std::fprintf(stderr, "no X server: Xvfb and openbox did not start\n");
        return false;
    }
    qputenv("DISPLAY", display_.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionAddress_.toLocal8Bit());
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

QProcessEnvironment XSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    if (sessionAddress_.isEmpty())
        env.remove("DBUS_SESSION_BUS_ADDRESS");
    else
        env.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress_);
    env.remove("AT_SPI_BUS_ADDRESS");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.remove("QT_QPA_PLATFORMTHEME");
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("XDG_SESSION_TYPE");
    env.insert("LC_ALL", "C.UTF-8");
    // Read first, and the machine's own after it, for the other clients.
    const QString machine = env.value("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    env.insert("XDG_CONFIG_DIRS", settings_.path() + QLatin1Char(':') + machine);
    return env;
}

QByteArray XSession::tool(const QString& program, const QStringList& arguments, int* status) const {
    return runTool(program, arguments, environment(), status);
}

} // namespace display
