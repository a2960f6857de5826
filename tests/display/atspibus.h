// SPDX-License-Identifier: GPL-3.0-or-later
// The buses a screen reader talks to the program over, for one X session:
// the accessibility bus that at-spi's launcher starts on the session's bus,
// and the AT-SPI registry. Every process is ended by its own process id when
// this goes, the accessibility bus's too (the launcher's child).
#pragma once

#include "child.h"
#include "xsession.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>

namespace display {

class AtSpiBus {
public:
    // Starts the buses and the registry; check ready() after.
    explicit AtSpiBus(const XSession& x);
    ~AtSpiBus();
    AtSpiBus(const AtSpiBus&) = delete;
    AtSpiBus& operator=(const AtSpiBus&) = delete;

    bool ready() const { return ready_; }
    // Why it is not ready, if it is not.
    QString failure() const { return failure_; }
    // The environment of a client of the X session and of these buses.
    QProcessEnvironment environment() const;
    // Makes this process a client of these buses, before its application is
    // made: its connection to the display then finds the session bus here
    // rather than starting one of its own. Says why on the error output and
    // is false if they are not up.
    bool serveThisProcess() const;

private:
    // A bus's answer to a method of the bus itself, read literally.
    QString askBus(const QString& bus, const QString& method, const QString& argument) const;
    bool start();

    const XSession& x_;
    QString accessibilityAddress_;
    std::unique_ptr<Child> launcher_;
    std::unique_ptr<Child> registry_;
    qint64 accessibilityBusPid_ = 0;
    bool ready_ = false;
    QString failure_;
};

} // namespace display
