// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, as a teacher types it in a terminal: --help
// says in French what its options are, --voix among them, without a display
// and with status 0; an option it does not know is said in one French line,
// with status 2; and both manual pages list the same options.
#include "command.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace desktop;

namespace {

// The options a text names, in order: "--" and a word.
QStringList optionsIn(const QString& text) {
    QStringList found;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z]+"));
    for (auto m = option.globalMatch(text); m.hasNext();) {
        const QString o = m.next().captured();
        if (!found.contains(o))
            found << o;
    }
    found.sort();
    return found;
}

QString manualPage(const char* name) {
    QFile f(QStringLiteral(PAPILOU_SOURCE_DIR "/desktop/man/") + QLatin1String(name));
    // In the pages' roff, a minus is "\-".
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).replace("\\-", "-")
                                       : QString();
}

} // namespace

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpNeedsNoDisplay() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        const Outcome o = run(QStringLiteral(PAPILOU_PROGRAM), {"--help"}, env);
        QVERIFY(o.ended && !o.crashed);
        QCOMPARE(o.status, 0);
        QCOMPARE(o.err, QByteArray());
        const QString help = QString::fromUtf8(o.out);
        QVERIFY2(help.startsWith(QString::fromUtf8("Utilisation\u00a0: papilou [--voix]\n")),
                 qPrintable(help));
        QCOMPARE(optionsIn(help), (QStringList{"--help", "--voix"}));
        QVERIFY2(help.contains("/etc/xdg/papilou.conf") && help.contains("voix=true"),
                 qPrintable(help));
    }

    void anUnknownOptionIsSaid() {
        // On Qt's offscreen platform, as the suite runs: the options are read
        // once Qt has taken its own.
        const Outcome o = run(QStringLiteral(PAPILOU_PROGRAM), {"--vox"});
        QVERIFY(o.ended && !o.crashed);
        QCOMPARE(o.status, 2);
        QCOMPARE(o.out, QByteArray());
        const QString err = QString::fromUtf8(o.err);
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith(
                     QString::fromUtf8("Papilou ne connaît pas l'option «\u00a0--vox\u00a0»")),
                 qPrintable(err));
    }

    void theManualPagesListTheOptions_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << "papilou.1";
        QTest::newRow("French") << "papilou.fr.1";
    }
    void theManualPagesListTheOptions() {
        QFETCH(QString, page);
        const QString text = manualPage(qPrintable(page));
        QVERIFY(!text.isEmpty());
        QCOMPARE(optionsIn(text), (QStringList{"--help", "--voix"}));
        QVERIFY(text.contains("/etc/xdg/papilou.conf"));
    }
};

QTEST_GUILESS_MAIN(CommandLine)
#include "tst_commandline.moc"
