// SPDX-License-Identifier: GPL-3.0-or-later
// On a Wayland session with an X display beside it (XWayland), and Qt's
// Wayland plugin installed, the program still runs on X, where its windows
// keep the places it gives them; on Wayland only when the user says so or
// when there is no X display.
#include "child.h"
#include "programwindows.h"
#include "weston.h"
#include "xsession.h"
#include "xwindows.h"

#include <QGuiApplication>
#include <QtTest>

#include <memory>

using namespace display;

namespace {

// What a Wayland client asks for when it names its window, as WAYLAND_DEBUG
// shows it: "xdg_toplevel@14.set_title("...")".
const QString waylandWindow = QStringLiteral("xdg_toplevel@");
QString waylandTitle(const QString& title) {
    return QStringLiteral(".set_title(\"%1\")").arg(title);
}

} // namespace

class Wayland : public QObject {
    Q_OBJECT

public:
    Wayland(const XSession& x, const Weston& weston) : x(x), weston(weston) {}

private:
    const XSession& x;
    const Weston& weston;

private slots:
    void onXWheneverItCan_data() {
        QTest::addColumn<bool>("xDisplay");    // DISPLAY set, as XWayland sets it
        QTest::addColumn<QString>("platform"); // the user's QT_QPA_PLATFORM, if any
        QTest::addColumn<bool>("onX");
        QTest::newRow("XWayland there, nothing chosen") << true << QString() << true;
        QTest::newRow("no X display") << false << QString() << false;
        QTest::newRow("Wayland chosen by the user") << true << QStringLiteral("wayland") << false;
    }
    void onXWheneverItCan() {
        QFETCH(bool, xDisplay);
        QFETCH(QString, platform);
        QFETCH(bool, onX);
        QProcessEnvironment env = weston.onSession(x.environment());
        if (!xDisplay)
            env.remove("DISPLAY");
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        // The client's Wayland requests, on its output.
        env.insert("WAYLAND_DEBUG", "client");
        Child program(QStringLiteral(PAPILOU_PROGRAM), {}, env);
        QVERIFY(program.running());
        if (onX) {
            const auto w = waitForWindow(x, program.pid(), solutionTitle);
            QVERIFY2(w, "no solution window on the X server");
            QCOMPARE(w->outer().topLeft(), QPoint(0, 0));
            QVERIFY2(!QString::fromUtf8(program.output()).contains(waylandWindow),
                     "a window on Wayland too");
        } else {
            QVERIFY2(waitUntil([&] {
                         return QString::fromUtf8(program.output())
                             .contains(waylandTitle(solutionTitle));
                     }),
                     "no solution window on Wayland");
            QVERIFY(visibleWindows(x, program.pid()).isEmpty());
        }
        QVERIFY(program.running());
    }
};

int main(int argc, char** argv) {
    XSession x;
    if (!x.serveThisProcess())
        return 1;
    Weston weston;
    if (!weston.ready()) {
        std::fprintf(stderr, "no Wayland compositor: weston did not start\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    Wayland test(x, weston);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
