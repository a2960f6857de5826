// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace runtime::detail {

namespace {

const char* const platformVariable = "QT_QPA_PLATFORM";

void choosePlatform() {
    if (!qEnvironmentVariableIsEmpty(platformVariable))
        return;
    QStringList platforms;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms << QStringLiteral("xcb");
    // A Wayland session's compositor, on the display it names or on its
    // default one.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        platforms << QStringLiteral("wayland");
    // Nothing is set: X, which fails at once with the line below.
    if (platforms.isEmpty())
        platforms << QStringLiteral("xcb");
    qputenv(platformVariable, platforms.join(QLatin1Char(';')).toLatin1());
}

QString quoted(const QString& name) {
    return QStringLiteral("«\u00a0%1\u00a0»").arg(name);
}

// What was tried, in the order the platforms were.
QString noDisplayLine() {
    QStringList tried;
    const QStringList platforms =
        qEnvironmentVariable(platformVariable).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& platform : platforms) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0);
        if (name == QLatin1String("xcb")) {
            const QString display = qEnvironmentVariable("DISPLAY");
            if (!display.isEmpty())
                tried << QStringLiteral("l'affichage X ") + quoted(display);
        } else if (name.startsWith(QLatin1String("wayland"))) {
            const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
            tried << QStringLiteral("l'affichage Wayland ") +
                         quoted(display.isEmpty() ? QStringLiteral("wayland-0") : display);
        } else {
            tried << QStringLiteral("la plateforme ") + quoted(name);
        }
    }
    QString line = QCoreApplication::applicationName() +
                   QStringLiteral(" a besoin d'un affichage graphique\u00a0: ");
    if (tried.isEmpty())
        return line + QStringLiteral("aucun n'est indiqué (DISPLAY est vide).");
    if (tried.size() == 1)
        return line + QStringLiteral("impossible d'ouvrir ") + tried.front() + QLatin1Char('.');
    return line + QStringLiteral("impossible d'ouvrir ni ") + tried.join(QStringLiteral(" ni ")) +
           QLatin1Char('.');
}

// Qt reports a platform it cannot start as a fatal message, then aborts; what
// it says before, while it looks for a display, the line sums up, and once a
// display is open none of it matters.
void whileStarting(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(noDisplayLine()));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
    choosePlatform();
    const QtMessageHandler previous = qInstallMessageHandler(whileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

} // namespace runtime::detail
