// SPDX-License-Identifier: GPL-3.0-or-later
// Started as a menu entry or a terminal starts it, with no display or with
// one it cannot reach, the program says so in one French line and ends with
// status 1: no abort, no advice to reinstall it.
#include "command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace desktop;

namespace {

// An X display number that no server has taken: no socket, no lock.
QString freeXDisplay() {
    QFile unixSockets(QStringLiteral("/proc/net/unix"));
    const QByteArray sockets = unixSockets.open(QIODevice::ReadOnly) ? unixSockets.readAll() : "";
    for (int n = 1000;; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (!QFile::exists(socket) && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !sockets.contains(socket.toLatin1() + '\n'))
            return QStringLiteral(":%1").arg(n);
    }
}

} // namespace

class NoDisplay : public QObject {
    Q_OBJECT

    QTemporaryDir runtimeDir; // a Wayland client's own, where no compositor listens

private slots:
    void oneFrenchLineAndStatusOne_data() {
        QTest::addColumn<QString>("x");       // DISPLAY, empty for none
        QTest::addColumn<QString>("wayland"); // WAYLAND_DISPLAY, empty for none
        QTest::addColumn<QString>("session"); // XDG_SESSION_TYPE, empty for none
        QTest::addColumn<QString>("said");    // what the line names
        const QString x = freeXDisplay();
        QTest::newRow("no display at all")
            << QString() << QString() << QString()
            << QStringLiteral("aucun n'est indiqué (DISPLAY est vide)");
        QTest::newRow("an X display nobody answers")
            << x << QString() << QString()
            << QStringLiteral("l'affichage X «\u00a0%1\u00a0»").arg(x);
        QTest::newRow("neither an X nor a Wayland display answers")
            << x << QStringLiteral("papilou-nowhere") << QString()
            << QStringLiteral("ni l'affichage X «\u00a0%1\u00a0» ni l'affichage Wayland "
                              "«\u00a0papilou-nowhere\u00a0»")
                   .arg(x);
        QTest::newRow("a Wayland session without its compositor")
            << QString() << QString() << QStringLiteral("wayland")
            << QStringLiteral("l'affichage Wayland «\u00a0wayland-0\u00a0»");
    }
    void oneFrenchLineAndStatusOne() {
        QFETCH(QString, x);
        QFETCH(QString, wayland);
        QFETCH(QString, session);
        QFETCH(QString, said);
        QVERIFY(runtimeDir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "QT_MESSAGE_PATTERN"})
            env.remove(QLatin1String(name));
        if (!x.isEmpty())
            env.insert("DISPLAY", x);
        if (!wayland.isEmpty())
            env.insert("WAYLAND_DISPLAY", wayland);
        if (!session.isEmpty())
            env.insert("XDG_SESSION_TYPE", session);
        env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
        const Outcome o = run(QStringLiteral(PAPILOU_PROGRAM), {}, env);
        QVERIFY2(o.ended, "the program did not end");
        QVERIFY2(!o.crashed, o.err.constData());
        QCOMPARE(o.status, 1);
        QCOMPARE(o.out, QByteArray());
        const QString err = QString::fromUtf8(o.err);
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1,
                 qPrintable(err));
        QVERIFY2(
            err.startsWith(QStringLiteral("Papilou a besoin d'un affichage graphique\u00a0: ")),
            qPrintable(err));
        QVERIFY2(err.contains(said), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(NoDisplay)
#include "tst_nodisplay.moc"
