// SPDX-License-Identifier: GPL-3.0-or-later
#include "weston.h"

#include "xsession.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace display {

Weston::Weston() : socket_(QStringLiteral("papilou-%1").arg(QCoreApplication::applicationPid())) {
    if (!runtimeDir_.isValid())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    env.remove("WAYLAND_DISPLAY");
    env.remove("DISPLAY");
    compositor_ =
        std::make_unique<Child>(QStringLiteral("weston"),
                                QStringList{"--backend=headless-backend.so", "--socket=" + socket_,
                                            "--no-config", "--idle-time=0"},
                                env);
    // Ready once its socket is there to connect to.
    ready_ =
        waitUntil([&] {
            return QFileInfo(runtimeDir_.filePath(socket_)).exists() || !compositor_->running();
        }) &&
        compositor_->running();
}

Weston::~Weston() {
    compositor_.reset();
}

QProcessEnvironment Weston::onSession(QProcessEnvironment env) const {
    env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    env.insert("WAYLAND_DISPLAY", socket_);
    env.insert("XDG_SESSION_TYPE", "wayland");
    return env;
}

} // namespace display
