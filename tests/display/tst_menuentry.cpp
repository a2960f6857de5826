// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package's program started as its menu entry starts it: the
// entry's Exec line, found on the PATH where the package puts it, on a real X
// server; its window is the one the entry's StartupWMClass names.
#include "child.h"
#include "xsession.h"
#include "xwindows.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace display;

namespace {

const QString solutionTitle =
    QStringLiteral("Découvrez les zones de la langue sensibles au gout sucré !");

// The value of a key of the entry's main group.
QString entryValue(const QString& entry, const QString& key) {
    const QRegularExpression line(
        QStringLiteral("^%1\\s*=\\s*(.*)$").arg(QRegularExpression::escape(key)),
        QRegularExpression::MultilineOption);
    return line.match(entry).captured(1).trimmed();
}

} // namespace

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
        const QStringList debs =
            QDir(PAPILOU_DEB_DIR).entryList({QStringLiteral("papilou_" PAPILOU_VERSION "_*.deb")});
        QCOMPARE(debs.size(), 1);
        int status = -1;
        runTool("dpkg-deb",
                {"--extract", QDir(PAPILOU_DEB_DIR).filePath(debs.front()), tree.path()},
                QProcessEnvironment::systemEnvironment(), &status);
        QCOMPARE(status, 0);
        QFile f(tree.filePath("usr/share/applications/papilou.desktop"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        entry = QString::fromUtf8(f.readAll());
    }

    void startsFromItsExecLine() {
        // No field codes: the program takes no arguments.
        const QStringList exec = entryValue(entry, "Exec").split(' ', Qt::SkipEmptyParts);
        QCOMPARE(exec.size(), 1);
        const QString program =
            QStandardPaths::findExecutable(exec.front(), {tree.filePath("usr/bin")});
        QVERIFY2(!program.isEmpty(), qPrintable(exec.front()));
        Child papilou(program, {}, x.environment());
        QVERIFY(papilou.running());
        const auto w = waitForWindow(x, papilou.pid(), solutionTitle);
        QVERIFY2(w, "no solution window on the screen");
        QCOMPARE(w->outer().topLeft(), QPoint(0, 0));
        // WM_CLASS(STRING) = "papilou", "Papilou": the instance, then the class.
        const QString wmClass = QString::fromUtf8(x.tool("xprop", {"-id", w->id, "WM_CLASS"}));
        QVERIFY2(wmClass.section('=', 1).split(',').last().trimmed() ==
                     '"' + entryValue(entry, "StartupWMClass") + '"',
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
