// SPDX-License-Identifier: GPL-3.0-or-later
// With no window manager to give it the keyboard, each window the program
// shows asks for it: the keys of a whole round of windows, typed to whatever
// window has the focus, reach the program's window of the moment.
#include "child.h"
#include "support/definitions.h"
#include "xsession.h"
#include "xwindows.h"

#include <QGuiApplication>
#include <QtTest>

#include <memory>

using namespace display;

class Focus : public QObject {
    Q_OBJECT

public:
    explicit Focus(const XSession& x) : x(x) {}

private:
    const XSession& x;

    // The program's one window on the screen, titled so, once it has the
    // keyboard focus.
    bool focusedOn(qint64 pid, const QString& title) {
        return waitUntil([&] {
            const QList<XWindow> shown = visibleWindows(x, pid);
            if (shown.size() != 1 || shown.front().title != title)
                return false;
            const QString focus =
                QString::fromUtf8(x.tool("xdotool", {"getwindowfocus"})).trimmed();
            return focus == shown.front().id;
        });
    }

private slots:
    void eachWindowShownTakesTheKeyboard() {
        struct Step {
            QStringList keys; // typed to the window that has the focus
            const char* window;
        };
        const Step round[] = {
            {{}, "formacceuil"},                   // the start
            {{"Return"}, "formpetite"},            // "&Cacher la solution"
            {{"alt+a"}, "formacceuil"},            // "&Afficher la solution"
            {{"alt+question", "p"}, "formpropos"}, // "&?", then "A &propos"
            {{"Return"}, "formpetite"},            // "Précédent"
        };
        Child program(QStringLiteral(PAPILOU_PROGRAM), QStringList{}, x.environment());
        QVERIFY(program.running());
        for (const Step& step : round) {
            if (!step.keys.isEmpty())
                typeKeys(x, step.keys);
            QVERIFY2(focusedOn(program.pid(), support::titleOf(step.window)),
                     qPrintable(QStringLiteral("%1 does not have the keyboard after %2")
                                    .arg(step.window, step.keys.join(' '))));
        }
    }
};

int main(int argc, char** argv) {
    XSession x(WindowManager::None);
    if (!x.serveThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    Focus test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focus.moc"
