// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package's program started as its menu entry starts it: the
// entry's Exec line, found on the PATH where the package puts it, on a real X
// server; its window is the one the entry's StartupWMClass names.
#include "child.h"
#include "installed.h"
#include "support/definitions.h"
#include "xsession.h"
#include "xwindows.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace display;

class MenuEntry : public QObject {
    Q_OBJECT

public:
    explicit MenuEntry(const XSession& x) : x(x) {}

private:
    const XSession& x;
    QTemporaryDir tree; // the package's files, as dpkg would lay them out
    QString entry;

private slots:
    void initTestCase() {
        QVERIFY(tree.isValid());
        const QString deb = desktop::packageFile(PAPILOU_DEB_DIR, PAPILOU_VERSION);
        QVERIFY2(!deb.isEmpty(), "not exactly one package in " PAPILOU_DEB_DIR);
        int status = -1;
        runTool("dpkg-deb", {"--extract", deb, tree.path()},
                QProcessEnvironment::systemEnvironment(), &status);
        QCOMPARE(status, 0);
        QFile f(tree.filePath("usr/share/applications/papilou.desktop"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        entry = QString::fromUtf8(f.readAll());
    }

    void startsFromItsExecLine() {
        // No field codes: the program takes no arguments.
        const QStringList exec = desktop::entryValue(entry, "Exec").split(' ', Qt::SkipEmptyParts);
        QCOMPARE(exec.size(), 1);
        const QString program =
            QStandardPaths::findExecutable(exec.front(), {tree.filePath("usr/bin")});
        QVERIFY2(!program.isEmpty(), qPrintable(exec.front()));
        Child papilou(program, {}, x.environment());
        QVERIFY(papilou.running());
        const auto w = waitForWindow(x, papilou.pid(), support::titleOf("formacceuil"));
        QVERIFY2(w, "no solution window on the screen");
        QCOMPARE(w->outer().topLeft(), QPoint(0, 0));
        // WM_CLASS(STRING) = "papilou", "Papilou": the instance, then the class.
        const QString wmClass = QString::fromUtf8(x.tool("xprop", {"-id", w->id, "WM_CLASS"}));
        QVERIFY2(wmClass.section('=', 1).split(',').last().trimmed() ==
                     '"' + desktop::entryValue(entry, "StartupWMClass") + '"',
                 qPrintable(wmClass));
        // The window carries the program's icon for the window manager.
        QVERIFY(x.tool("xprop", {"-id", w->id, "_NET_WM_ICON"}).contains("Icon"));
        closeByWindowManager(x, *w);
        QVERIFY2(papilou.waitForEnd(10000), "the program did not end");
        QVERIFY(papilou.exitedNormally());
        QCOMPARE(papilou.exitCode(), 0);
    }
};

int main(int argc, char** argv) {
    XSession x;
    if (!x.serveThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    MenuEntry test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menuentry.moc"
