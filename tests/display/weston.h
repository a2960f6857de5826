// SPDX-License-Identifier: GPL-3.0-or-later
// A Wayland compositor of the tests' own: weston on its headless backend, on a
// socket in a runtime directory of its own, beside the X server as a Wayland
// session's XWayland is.
#pragma once

#include "child.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

namespace display {

class Weston {
public:
    // Starts the compositor; check ready() after.
    Weston();
    ~Weston();

    bool ready() const { return ready_; }
    // A client's environment made a Wayland session's: this compositor's
    // display and runtime directory, and the session type a desktop sets.
    QProcessEnvironment onSession(QProcessEnvironment env) const;

private:
    QTemporaryDir runtimeDir_;
    QString socket_;
    std::unique_ptr<Child> compositor_;
    bool ready_ = false;
};

} // namespace display
