// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspibus.h"

#include <QFileInfo>

#include <cstdio>

namespace display {

namespace {

// at-spi2-core's programs: /usr/libexec on Debian 12, a directory of their
// own elsewhere.
QString atSpiProgram(const QString& name) {
    for (const QString& dir :
         {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core"),
          QStringLiteral("/usr/libexec/at-spi2-core")}) {
        const QFileInfo program(dir + '/' + name);
        if (program.isExecutable())
            return program.filePath();
    }
    return {};
}

} // namespace

AtSpiBus::AtSpiBus(const XSession& x) : x_(x) {
    ready_ = start();
}

bool AtSpiBus::start() {
    const QString launcher = atSpiProgram(QStringLiteral("at-spi-bus-launcher"));
    const QString registry = atSpiProgram(QStringLiteral("at-spi2-registryd"));
    if (launcher.isEmpty() || registry.isEmpty()) {
        failure_ = QStringLiteral("at-spi2-core is not installed");
        return false;
    }
    launcher_ =
        std::make_unique<Child>(launcher, QStringList{"--launch-immediately"}, environment());
    // Up once it answers with the accessibility bus's address.
    waitUntil([&] {
        int status = 0;
        const QString reply =
            QString::fromUtf8(runTool(QStringLiteral("dbus-send"),
                                      {"--session", "--dest=org.a11y.Bus", "--print-reply=literal",
                                       "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                                      environment(), &status));
        accessibilityAddress_ = reply.trimmed();
        return status == 0 && accessibilityAddress_.startsWith(QLatin1String("unix:"));
    });
    if (!accessibilityAddress_.startsWith(QLatin1String("unix:"))) {
        failure_ = QStringLiteral("no accessibility bus");
        return false;
    }
    accessibilityBusPid_ =
        askBus(accessibilityAddress_, "GetConnectionUnixProcessID", "org.freedesktop.DBus")
            .section(' ', -1)
            .toLongLong();
    // Started here rather than by the bus on the first call, so that it is
    // one of the tests' children.
    registry_ = std::make_unique<Child>(registry, QStringList{}, environment());
    const bool registered = waitUntil([&] {
        return askBus(accessibilityAddress_, "GetConnectionUnixProcessID",
                      "org.a11y.atspi.Registry")
                   .section(' ', -1)
                   .toLongLong() == registry_->pid();
    });
    if (!registered) {
        failure_ = QStringLiteral("the AT-SPI registry did not start");
        return false;
    }
    return true;
}

AtSpiBus::~AtSpiBus() {
    registry_.reset();
    // The bus first, while the launcher is there to collect it.
    endProcess(accessibilityBusPid_);
    launcher_.reset();
}

QProcessEnvironment AtSpiBus::environment() const {
    return x_.environment();
}

QString AtSpiBus::askBus(const QString& bus, const QString& method, const QString& argument) const {
    int status = 0;
    const QByteArray reply =
        runTool(QStringLiteral("dbus-send"),
                {"--bus=" + bus, "--dest=org.freedesktop.DBus", "--print-reply=literal",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus." + method, "string:" + argument},
                environment(), &status);
    return status == 0 ? QString::fromUtf8(reply).trimmed() : QString();
}

bool AtSpiBus::serveThisProcess() const {
    if (!ready_) {
        std::fprintf(stderr, "no AT-SPI: %s\n", qPrintable(failure_));
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            environment().value("DBUS_SESSION_BUS_ADDRESS").toLocal8Bit());
    return true;
}

} // namespace display
