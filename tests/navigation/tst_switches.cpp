// SPDX-License-Identifier: GPL-3.0-or-later
// Which window is on the screen after each click, key and menu choice, where
// it opens, and how the program ends. Every case drives the real windows.
#include "Module1.h"
#include "formacceuil.h"
#include "runtime/program.h"
#include "support/session.h"
#include "support/windows.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

const QString solution = QStringLiteral("formacceuil");
const QString mainWindow = QStringLiteral("formpetite");
const QString help = QStringLiteral("Formhelp");
const QString about = QStringLiteral("formpropos");

constexpr int twipsPerPixel = 15;

using support::Session;
using support::shownProgramWindows;

// (s - w) / 2 to the nearest whole number, a half going to the even neighbour.
long long centred(long long s, long long w) {
    const long long d = s - w;
    if (d % 2 == 0)
        return d / 2;
    const long long below = (d - 1) / 2;
    return below % 2 == 0 ? below : below + 1;
}

// The saved position, left and top, in twips.
QPoint saved() {
    return {int(Module1::gauchefenetre), int(Module1::hautfenetre)};
}

// One thing the user does to a window: "click" a control, "alt" with a
// letter, "enter", "space", "tab", a menu "item" chosen (its action
// triggered), "menuclick" (title then item with the mouse), "menukeys" (Alt
// with the title's letter, then the item's letter), a click on the "tongue" at
// a point in twips, "close" with the close box.
struct Trigger {
    QString how;
    QString what;
};

Trigger parse(const QString& text) {
    const qsizetype colon = text.indexOf(':');
    return colon < 0 ? Trigger{text, {}} : Trigger{text.left(colon), text.mid(colon + 1)};
}

// False if the trigger could not be sent at all (a menu that did not open).
bool fire(QWidget* window, const Trigger& t) {
    if (t.how == "click") {
        support::clickAt(window, support::middleOf(window, t.what));
    } else if (t.how == "alt") {
        QTest::keyClick(window, t.what.at(0).toLatin1(), Qt::AltModifier);
    } else if (t.how == "enter") {
        support::typeKey(window, Qt::Key_Return);
    } else if (t.how == "space") {
        support::typeKey(window, Qt::Key_Space);
    } else if (t.how == "tab") {
        support::typeKey(window, Qt::Key_Tab);
    } else if (t.how == "item") {
        QAction* item = support::menuItem(window, t.what);
        if (!item)
            return false;
        item->trigger();
    } else if (t.how == "menuclick") {
        return support::clickMenuItem(window, t.what);
    } else if (t.how == "menukeys") {
        return support::typeMenuItem(window, t.what.at(0).toLatin1(), t.what.at(1).toLatin1());
    } else if (t.how == "tongue") {
        const QStringList xy = t.what.split(',');
        support::clickTwips(window, "pctlangue", xy.at(0).toInt(), xy.at(1).toInt());
    } else if (t.how == "close") {
        window->close();
    } else {
        return false;
    }
    return true;
}

// Fires the triggers one after the other, letting the event loop run between
// them, as from the start of the program.
bool walk(Session& s, const QStringList& path) {
    for (const QString& step : path) {
        QWidget* w = s.window();
        if (!w || !fire(w, parse(step)))
            return false;
        s.settle();
    }
    return true;
}

// The saved position once `name` has been loaded, given the one before: the
// main window saves where it is centred, the other windows leave it alone.
QPoint savedAfter(Session& s, const QString& name, QPoint before) {
    QWidget* w = s.window();
    if (name != mainWindow || !w)
        return before;
    const QSize frame = w->frameGeometry().size() * twipsPerPixel;
    return {int(centred(s.screenTwips().width(), frame.width())),
            int(centred(s.screenTwips().height(), frame.height()))};
}

// The outer frame of a window is at `twips`, to the nearest pixel.
void checkFrameAt(QWidget* w, QPointF twips) {
    const QPoint at = w->frameGeometry().topLeft() * twipsPerPixel;
    QVERIFY2(std::abs(at.x() - twips.x()) <= 7.5 && std::abs(at.y() - twips.y()) <= 7.5,
             qPrintable(QStringLiteral("frame at (%1, %2) twips, expected (%3, %4)")
                            .arg(at.x())
                            .arg(at.y())
                            .arg(twips.x())
                            .arg(twips.y())));
}

// Exactly the window `name` is loaded and on the screen, placed where it
// belongs on the screen it was loaded on (by default the present one), and
// the saved position is `expectedSaved`.
void checkOnScreen(Session& s, const QString& name, QPoint expectedSaved,
                   std::optional<QSize> screenAtLoad = std::nullopt) {
    QCOMPARE(s.errors, QStringList());
    QVERIFY(!s.program().ended());
    QCOMPARE(runtime::testing::loadedCount(s.program()), 1);
    const QList<QWidget*> shown = shownProgramWindows();
    QCOMPARE(shown.size(), 1);
    QWidget* w = shown.front();
    QCOMPARE(w->objectName(), name);
    runtime::Form& form = s.form(name);
    QVERIFY(form.loaded());
    QVERIFY(form.shown());
    QCOMPARE(saved(), expectedSaved);

    if (name == solution || name == mainWindow) {
        // Game windows open at the saved position.
        QCOMPARE(form.top(), float(expectedSaved.y()));
        QCOMPARE(form.left(), float(expectedSaved.x()));
        checkFrameAt(w, expectedSaved);
    } else {
        // Text windows: centred to the half twip.
        const QSize frame = w->frameGeometry().size() * twipsPerPixel;
        const QSize screen = screenAtLoad.value_or(s.screenTwips());
        const QPointF centre((screen.width() - frame.width()) / 2.0,
                             (screen.height() - frame.height()) / 2.0);
        QCOMPARE(double(form.top()), centre.y());
        QCOMPARE(double(form.left()), centre.x());
        // The test platform pushes a shown window that it is asked to move
        // above or left of the screen back by its frame margin.
        if (centre.x() >= 0 && centre.y() >= 0)
            checkFrameAt(w, centre);
    }
    if (name == solution) {
        QVERIFY(w->findChild<QWidget*>("pct3")->isVisible());
        QVERIFY(w->findChild<QWidget*>("cmd2")->isVisible());
        QVERIFY(!w->findChild<QWidget*>("cmd1")->isVisible());
    }
}

// The program has ended normally and left nothing on the screen.
void checkEnded(Session& s) {
    QCOMPARE(s.errors, QStringList());
    QVERIFY(s.program().ended());
    QCOMPARE(s.program().exitStatus(), 0);
    QCOMPARE(runtime::testing::loadedCount(s.program()), 0);
    QCOMPARE(shownProgramWindows().size(), 0);
}

// Everything a user can see of a window: its frame and title, and each
// control's place, state, text and font.
QStringList snapshot(QWidget* w) {
    QStringList lines;
    lines << w->windowTitle()
          << QStringLiteral("frame %1,%2 %3x%4")
                 .arg(w->frameGeometry().x())
                 .arg(w->frameGeometry().y())
                 .arg(w->frameGeometry().width())
                 .arg(w->frameGeometry().height());
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->objectName().isEmpty())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(c))
            text = button->text();
        const QRect g = c->geometry();
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6 %7 %8 [%9]")
                     .arg(c->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(c->isVisible() ? "shown" : "hidden")
                     .arg(c->hasFocus() ? "focus" : "-")
                     .arg(c->font().toString())
                     .arg(text);
    }
    return lines;
}

// Paths from the start of the program to each state.
const QStringList toMain = {"click:cmd2"};
const QStringList backToSolution = {"click:cmd2", "click:cmd1"};

// Where a trigger leads from a state of the table: the window shown
// afterwards, or "" when the program has ended.
struct Row {
    const char* trigger;
    const char* expected;
};

// The menus and the close box do the same in both game windows.
const std::vector<Row> fromEitherGameWindow = {
    {"item:mnuaide", "Formhelp"},
    {"item:mnuprop", "formpropos"},
    {"item:mnuquitter", ""},
    {"menuclick:mnuaide", "Formhelp"},
    {"menuclick:mnuprop", "formpropos"},
    {"menuclick:mnuquitter", ""},
    {"menukeys:?a", "Formhelp"},
    {"menukeys:?p", "formpropos"},
    {"menukeys:fq", ""},
    {"close", ""},
};

std::vector<Row> andEitherGameWindow(std::vector<Row> own) {
    own.insert(own.end(), fromEitherGameWindow.begin(), fromEitherGameWindow.end());
    return own;
}

const std::vector<Row> fromSolution = andEitherGameWindow({
    {"click:cmd2", "formpetite"},
    {"alt:c", "formpetite"},
    {"enter", "formpetite"}, // the default button, the focus being on the tongue
    {"space", "formacceuil"},
    {"click:cmd1", "formacceuil"}, // hidden: the click falls on the window
    {"alt:a", "formacceuil"},
});

const std::vector<Row> fromMain = andEitherGameWindow({
    {"click:cmd1", "formacceuil"},
    {"alt:a", "formacceuil"},
    {"enter", "formacceuil"}, // the focus is on the button
    {"space", "formacceuil"},
    {"alt:c", "formpetite"},
});

// Tab takes the focus from the main window's button to the tongue, and from
// the tongue in the solution window to its solution picture: away from any
// button.
const QStringList tab = {"tab"};

const std::vector<Row> fromMainFocusOff = {
    {"enter", "formpetite"}, // no default button here
    {"space", "formpetite"},
    {"alt:a", "formacceuil"},
    {"click:cmd1", "formacceuil"},
};

const std::vector<Row> fromSolutionFocusOff = {
    {"enter", "formpetite"},
    {"space", "formacceuil"},
    {"alt:c", "formpetite"},
};

const std::vector<Row> fromTextWindow = {
    {"click:Command1", "formpetite"},
    {"enter", "formpetite"},
    {"space", "formpetite"},
    {"alt:p", nullptr}, // no access key: stays
    {"tab", nullptr},
    {"close", ""},
};

// The help and the about window: the menu item of a game window that opens
// each, its title and its controls, topmost first.
struct TextWindow {
    const char* tag;
    const char* menuItem;
    const char* window;
    const char* title;
    QStringList stackedTopFirst;
};

const std::vector<TextWindow> textWindowRows = {
    {"help", "mnuaide", "Formhelp", "Aide", {"Command1", "Label3", "Label2", "Label1"}},
    {"about",
     "mnuprop",
     "formpropos",
     "Papilou 1.4",
     {"Command1", "Label4", "Label3", "Label2", "Label1"}},
};

// A point inside the tongue picture, in twips of its client area: one on
// Label15, a sensitive zone in both game windows.
constexpr QPoint sweetSpot(1147, 2767);

} // namespace

class Navigation : public QObject {
    Q_OBJECT

private slots:
    void startsInTheSolutionWindowAtTheCorner();
    void transitions_data();
    void transitions();
    void randomWalk();
    void mainWindowIsCentred_data();
    void mainWindowIsCentred();
    void switchDuringABlink_data();
    void switchDuringABlink();
    void programEnds_data();
    void programEnds();
    void textWindows_data();
    void textWindows();
    void textWindowControls_data();
    void textWindowControls();
    void aboutParagraph();
    void textWindowsReopenAsTheFirstTime_data();
    void textWindowsReopenAsTheFirstTime();
};

void Navigation::startsInTheSolutionWindowAtTheCorner() {
    Session s;
    checkOnScreen(s, solution, QPoint(0, 0));
    if (QTest::currentTestFailed())
        return;
    QWidget* w = s.window();
    QCOMPARE(w->frameGeometry().topLeft(), QPoint(0, 0));
    QCOMPARE(formacceuil().top(), 0.0f);
    QCOMPARE(formacceuil().left(), 0.0f);
    QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget*>("pctlangue"));
}

void Navigation::transitions_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("expected");

    struct State {
        const char* name;
        QStringList path;
        const std::vector<Row>& rows;
        const char* window;
    };
    const std::vector<State> states = {
        {"solution at start", {}, fromSolution, "formacceuil"},
        {"solution after main", backToSolution, fromSolution, "formacceuil"},
        {"solution, focus moved on", tab, fromSolutionFocusOff, "formacceuil"},
        {"main", toMain, fromMain, "formpetite"},
        {"main, focus moved on", toMain + tab, fromMainFocusOff, "formpetite"},
        {"help from solution", {"item:mnuaide"}, fromTextWindow, "Formhelp"},
        {"help from main", {"click:cmd2", "item:mnuaide"}, fromTextWindow, "Formhelp"},
        {"about from solution", {"item:mnuprop"}, fromTextWindow, "formpropos"},
        {"about from main", {"click:cmd2", "item:mnuprop"}, fromTextWindow, "formpropos"},
    };
    for (const State& state : states)
        for (const Row& row : state.rows)
            QTest::addRow("%s, %s", state.name, row.trigger)
                << state.path << QString(row.trigger)
                << QString(row.expected ? row.expected : state.window);
}

void Navigation::transitions() {
    QFETCH(QStringList, path);
    QFETCH(QString, trigger);
    QFETCH(QString, expected);

    // A screen that gives the main window an odd centring on both axes.
    Session s(QSize(1001, 777));
    QVERIFY(walk(s, path));
    const QPoint before = saved();
    QWidget* w = s.window();
    QVERIFY(w);
    QVERIFY2(fire(w, parse(trigger)), "the trigger could not be sent");
    s.settle();

    if (expected.isEmpty()) {
        checkEnded(s);
        return;
    }
    checkOnScreen(s, expected, savedAfter(s, expected, before));
    if (QTest::currentTestFailed())
        return;
    // A game window is always loaded afresh, with its blink counter at zero.
    if (expected == solution || expected == mainWindow) {
        QCOMPARE(Module1::compteur, std::int16_t(0));
        QVERIFY(!s.window()->findChild<QWidget*>("Picture2")->isVisible());
    }
}

// Random events of every kind, the program restarted whenever it ends; after
// each one, exactly the expected window is on the screen.
void Navigation::randomWalk() {
    QRandomGenerator random(20240611);
    std::optional<Session> s;
    s.emplace(QSize(1001, 777));
    QString expected = solution;
    QPoint savedPosition(0, 0);
    QSize screenAtLoad = s->screenTwips();
    int sessions = 1;

    auto buttonTarget = [&](const QString& button) {
        if (button == "cmd2" || button == "Command1")
            return mainWindow;
        if (button == "cmd1" && expected == mainWindow)
            return solution;
        return expected;
    };

    for (int step = 0; step < 3000; ++step) {
        QWidget* w = s->window();
        QVERIFY(w);
        const bool game = expected == solution || expected == mainWindow;
        QString next = expected;
        QString event;
        const int pick = int(random.bounded(100));
        if (pick < 3) {
            event = "close";
            next = "";
        } else if (pick < 6 && game) {
            const QStringList ways = {"item:mnuquitter", "menuclick:mnuquitter", "menukeys:fq"};
            event = ways.at(int(random.bounded(ways.size())));
            next = "";
        } else if (pick < 10) {
            const QSize px(int(random.bounded(300, 3000)), int(random.bounded(300, 3000)));
            s->setScreen(px);
            event = QStringLiteral("screen %1x%2").arg(px.width()).arg(px.height());
        } else if (pick < 30) {
            const int ms = int(random.bounded(1, 250));
            s->clock().advance(ms);
            event = QStringLiteral("%1 ms").arg(ms);
        } else if (pick < 50 && game) {
            event =
                QStringLiteral("tongue:%1,%2").arg(random.bounded(2235)).arg(random.bounded(3075));
        } else {
            QStringList ways = {"enter", "space", "tab", "alt:a", "alt:c", "alt:p"};
            if (game)
                ways << "click:cmd1"
                     << "item:mnuaide"
                     << "item:mnuprop"
                     << "menuclick:mnuaide"
                     << "menuclick:mnuprop"
                     << "menukeys:?a"
                     << "menukeys:?p";
            else
                ways << "click:Command1";
            if (expected == solution)
                ways << "click:cmd2";
            event = ways.at(int(random.bounded(ways.size())));
            const Trigger t = parse(event);
            auto* focus = qobject_cast<QPushButton*>(w->focusWidget());
            if (t.how == "enter")
                next = focus ? buttonTarget(focus->objectName())
                             : (expected == solution ? mainWindow : expected);
            else if (t.how == "space")
                next = focus ? buttonTarget(focus->objectName()) : expected;
            else if (t.how == "click" && t.what != "cmd1")
                next = buttonTarget(t.what);
            else if (t.how == "click")
                next = expected == mainWindow ? solution : expected;
            else if (event == "alt:a")
                next = expected == mainWindow ? solution : expected;
            else if (event == "alt:c")
                next = expected == solution ? mainWindow : expected;
            else if (t.what.endsWith("mnuaide") || t.what == "?a")
                next = help;
            else if (t.what.endsWith("mnuprop") || t.what == "?p")
                next = about;
        }
        if (!event.startsWith("screen") && !event.endsWith(" ms"))
            QVERIFY2(fire(w, parse(event)), qPrintable(event));
        s->settle();

        const QString where = QStringLiteral("step %1 (session %2): %3 in %4")
                                  .arg(step)
                                  .arg(sessions)
                                  .arg(event, expected);
        if (next.isEmpty()) {
            checkEnded(*s);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(where));
            s.reset();
            s.emplace(QSize(1001, 777));
            ++sessions;
            expected = solution;
            savedPosition = QPoint(0, 0);
            screenAtLoad = s->screenTwips();
            continue;
        }
        const bool switched = next != expected;
        if (switched) {
            savedPosition = savedAfter(*s, next, savedPosition);
            screenAtLoad = s->screenTwips();
        }
        expected = next;
        checkOnScreen(*s, expected, savedPosition, screenAtLoad);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(where));
        if (switched && (expected == solution || expected == mainWindow)) {
            QVERIFY2(Module1::compteur == 0, qPrintable(where));
            QVERIFY2(!s->window()->findChild<QWidget*>("Picture2")->isVisible(), qPrintable(where));
        }
    }
}

void Navigation::mainWindowIsCentred_data() {
    // The screen's size less the main window's outer size, in pixels, and
    // the saved position that results, in twips.
    QTest::addColumn<QSize>("extraPx");
    QTest::addColumn<QPoint>("expectedSaved");

    QTest::newRow("4575 wide, 4545 high") << QSize(305, 303) << QPoint(2288, 2272);
    QTest::newRow("4545 wide, 4575 high") << QSize(303, 305) << QPoint(2272, 2288);
    QTest::newRow("even differences") << QSize(302, 300) << QPoint(2265, 2250);
    QTest::newRow("odd, halves down to even") << QSize(307, 301) << QPoint(2302, 2258);
    QTest::newRow("screen the window's size") << QSize(0, 0) << QPoint(0, 0);
    QTest::newRow("screen smaller than the window") << QSize(-51, -101) << QPoint(-382, -758);
    QTest::newRow("70,000 twips larger") << QSize(4669, 4667) << QPoint(35018, 35002);
    QTest::newRow("far larger still") << QSize(10001, 8001) << QPoint(75008, 60008);
}

void Navigation::mainWindowIsCentred() {
    QFETCH(QSize, extraPx);
    QFETCH(QPoint, expectedSaved);

    Session s;
    QVERIFY(walk(s, toMain));
    QWidget* first = s.window();
    QVERIFY(first);
    const QSize mainPx = first->frameGeometry().size();

    // The saved position follows the screen at the next visit.
    s.setScreen(mainPx + extraPx);
    QVERIFY(walk(s, {"click:cmd1", "click:cmd2"}));
    checkOnScreen(s, mainWindow, expectedSaved);
    if (QTest::currentTestFailed())
        return;
    QWidget* main = s.window();
    const QPoint frame = main->frameGeometry().topLeft();
    const QPoint tongue = support::clientOf(main, "pctlangue")->mapToGlobal(QPoint(0, 0));

    // The solution window opens exactly there, the tongue where it was.
    QVERIFY(walk(s, {"click:cmd1"}));
    checkOnScreen(s, solution, expectedSaved);
    if (QTest::currentTestFailed())
        return;
    QWidget* w = s.window();
    QCOMPARE(w->frameGeometry().topLeft(), frame);
    QCOMPARE(support::clientOf(w, "pctlangue")->mapToGlobal(QPoint(0, 0)), tongue);

    // The help window centres itself and leaves the saved position alone;
    // the solution window goes on using it.
    QVERIFY(walk(s, {"item:mnuaide"}));
    checkOnScreen(s, help, expectedSaved);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(walk(s, {"click:Command1"}));
    checkOnScreen(s, mainWindow, expectedSaved);
}

void Navigation::switchDuringABlink_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("switchTo");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("runningTimers");

    // The solution window's highlight timer runs from its load on.
    QTest::newRow("solution to main")
        << QStringList() << QStringList{"click:cmd2"} << mainWindow << 0;
    QTest::newRow("main to solution") << toMain << QStringList{"click:cmd1"} << solution << 1;
    QTest::newRow("solution to help to main")
        << QStringList() << QStringList{"item:mnuaide", "click:Command1"} << mainWindow << 0;
    QTest::newRow("main to about to main")
        << toMain << QStringList{"item:mnuprop", "enter"} << mainWindow << 0;
}

void Navigation::switchDuringABlink() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, switchTo);
    QFETCH(QString, expected);
    QFETCH(int, runningTimers);

    Session s;
    QVERIFY(walk(s, path));
    QWidget* w = s.window();
    s.clickTongue(sweetSpot.x(), sweetSpot.y());
    QVERIFY(w->findChild<QWidget*>("Picture2")->isVisible());
    // Shown, hidden, shown again: the blink is half way.
    s.clock().advance(100);
    QCOMPARE(Module1::compteur, std::int16_t(1));
    QVERIFY(w->findChild<QWidget*>("Picture2")->isVisible());

    QVERIFY(walk(s, switchTo));
    const QPoint position = saved();
    checkOnScreen(s, expected, position);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Module1::compteur, std::int16_t(0));
    QVERIFY(!s.window()->findChild<QWidget*>("Picture2")->isVisible());
    QCOMPARE(s.clock().running(), runningTimers);

    // Nothing of the old blink arrives later.
    const QPointer<QWidget> now = s.window();
    const QStringList before = snapshot(now);
    s.clock().advance(2000);
    s.settle();
    QCOMPARE(s.errors, QStringList());
    QCOMPARE(Module1::compteur, std::int16_t(0));
    QVERIFY(now);
    QCOMPARE(snapshot(now), before);
    checkOnScreen(s, expected, position);
}

void Navigation::programEnds_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("trigger");

    QTest::newRow("quit in the solution window") << QStringList() << "item:mnuquitter";
    QTest::newRow("quit in the main window") << toMain << "item:mnuquitter";
    QTest::newRow("quit during a blink") << QStringList{"blink"} << "item:mnuquitter";
    QTest::newRow("close the solution window") << QStringList() << "close";
    QTest::newRow("close the solution window again") << backToSolution << "close";
    QTest::newRow("close the main window") << toMain << "close";
    QTest::newRow("close the help window") << QStringList{"item:mnuaide"} << "close";
    QTest::newRow("close the about window") << QStringList{"click:cmd2", "item:mnuprop"} << "close";
}

// The end comes at once, inside the event, and the event loop then returns 0.
void Navigation::programEnds() {
    QFETCH(QStringList, path);
    QFETCH(QString, trigger);

    Session s;
    if (path == QStringList{"blink"}) {
        s.clickTongue(sweetSpot.x(), sweetSpot.y());
        s.clock().advance(30);
    } else {
        QVERIFY(walk(s, path));
    }
    QWidget* w = s.window();
    QVERIFY(w);
    std::optional<bool> endedAtOnce;
    QTimer::singleShot(0, [&] {
        fire(w, parse(trigger));
        endedAtOnce = s.program().ended();
    });
    // Should the trigger not end the program, closing everything does.
    bool stuck = false;
    QTimer::singleShot(10000, [&] {
        stuck = true;
        for (QWidget* shown : shownProgramWindows())
            shown->close();
    });
    const int status = runtime::testing::exec(s.program());
    QVERIFY(!stuck);
    QCOMPARE(status, 0);
    QCOMPARE(endedAtOnce, std::optional<bool>(true));
    checkEnded(s);
    // No timer of the windows that were there ticks any more.
    s.clock().advance(1000);
    QCOMPARE(s.clock().running(), 0);
    QCOMPARE(s.errors, QStringList());
}

void Navigation::textWindows_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("stackedTopFirst");

    for (const TextWindow& t : textWindowRows)
        QTest::newRow(t.tag) << QStringList{"item:" + QString(t.menuItem)} << QString(t.window)
                             << QString(t.title) << t.stackedTopFirst;
}

void Navigation::textWindows() {
    QFETCH(QStringList, path);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QStringList, stackedTopFirst);

    Session s;
    QVERIFY(walk(s, path));
    checkOnScreen(s, window, QPoint(0, 0));
    if (QTest::currentTestFailed())
        return;
    QWidget* w = s.window();
    QCOMPARE(w->windowTitle(), title);

    QWidget* client = support::clientOf(w);
    QCOMPARE(client->size(), QSize(569, 438));
    QVERIFY(w->findChildren<QMenuBar*>().isEmpty());
    // A fixed frame with a close box and nothing to enlarge or shrink it.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(w->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));

    // Children are stacked bottom first.
    QStringList stacked;
    for (QObject* c : client->children())
        if (auto* cw = qobject_cast<QWidget*>(c))
            stacked.prepend(cw->objectName());
    QCOMPARE(stacked, stackedTopFirst);

    // The back button is the only control that takes the focus, and has it.
    QWidget* back = w->findChild<QWidget*>("Command1");
    QStringList focusable;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus)
            focusable << c->objectName();
    QCOMPARE(focusable, QStringList{"Command1"});
    QCOMPARE(QApplication::focusWidget(), back);
    support::typeKey(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), back);
    auto* button = qobject_cast<QPushButton*>(back);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->text().contains('&'));
}

void Navigation::textWindowControls_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rectPx");
    QTest::addColumn<QString>("text");  // "" where the wording is free
    QTest::addColumn<int>("pixelSize"); // 0: the runtime's default font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("wraps");

    const QString helpParagraph =
        "Pour localiser les zones de la langue sensibles au gout sucré, il vous faudra cliquer "
        "sur la langue jusqu'à ce que vous en trouviez une. Une fois la zone sensible localisée, "
        "cette dernière clignotera quatre fois. Si rien ne se passe, tentez votre chance "
        "ailleurs. Un smiley et une petite phrase vous indiqueront si la zone sur laquelle vous "
        "avez cliqué est sensible au sucre ou non. Cliquer sur le bouton \"Afficher la "
        "solution\" pour que l'intégralité des zones de la langue sensibles au sucre se dévoile.";

    QTest::newRow("help Command1")
        << "mnuaide"
        << "Command1" << QRect(8, 400, 113, 25) << "Précedent" << 0 << false << false << false;
    QTest::newRow("help Label3") << "mnuaide"
                                 << "Label3" << QRect(80, 280, 401, 33)
                                 << "Cliquer sur \"Précédent\" pour revenir à la page principale."
                                 << 15 << false << false << true;
    QTest::newRow("help Label2") << "mnuaide"
                                 << "Label2" << QRect(80, 96, 393, 193) << helpParagraph << 15
                                 << false << false << true;
    QTest::newRow("help Label1") << "mnuaide"
                                 << "Label1" << QRect(232, 40, 57, 33) << "AIDE" << 19 << true
                                 << true << true;

    QTest::newRow("about Command1")
        << "mnuprop"
        << "Command1" << QRect(8, 400, 113, 25) << "Précédent" << 0 << false << false << false;
    QTest::newRow("about Label4") << "mnuprop"
                                  << "Label4" << QRect(200, 352, 129, 17) << "" << 13 << false
                                  << false << true;
    QTest::newRow("about Label3") << "mnuprop"
                                  << "Label3" << QRect(232, 312, 73, 25) << "ENJOY !" << 15 << false
                                  << false << true;
    QTest::newRow("about Label2") << "mnuprop"
                                  << "Label2" << QRect(96, 112, 385, 193) << "" << 16 << false
                                  << false << true;
    QTest::newRow("about Label1") << "mnuprop"
                                  << "Label1" << QRect(208, 40, 114, 38) << "A propos" << 27 << true
                                  << true << false;
}

void Navigation::textWindowControls() {
    QFETCH(QString, menuItem);
    QFETCH(QString, control);
    QFETCH(QRect, rectPx);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(bool, wraps);

    Session s;
    QVERIFY(walk(s, {"item:" + menuItem}));
    QWidget* w = s.window();
    QVERIFY(w);
    QWidget* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    QCOMPARE(c->parentWidget(), support::clientOf(w));
    QCOMPARE(c->geometry(), rectPx);
    QVERIFY(c->isVisible());

    if (auto* button = qobject_cast<QPushButton*>(c)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->font(), QApplication::font());
        QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width());
        return;
    }
    auto* label = qobject_cast<QLabel*>(c);
    QVERIFY(label);
    if (!text.isEmpty())
        QCOMPARE(label->text(), text);
    QVERIFY(!label->text().contains('\n'));
    QVERIFY(!label->text().contains('&'));
    const QFont f = label->font();
    QCOMPARE(f.family(), support::installedFamily("Comic Sans MS"));
    QCOMPARE(f.pixelSize(), pixelSize);
    QCOMPARE(f.bold(), bold);
    QCOMPARE(f.underline(), underline);
    QVERIFY(!f.italic());
    QVERIFY(!f.strikeOut());
    QCOMPARE(label->wordWrap(), wraps);
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QVERIFY(label->autoFillBackground());
    QVERIFY(label->alignment() & Qt::AlignLeft);
    // Every word inside the box: wrapped text not cut at the bottom, a single
    // line not cut at the right.
    if (wraps)
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(
                     QStringLiteral("needs %1 pixels").arg(label->heightForWidth(label->width()))));
    else
        QVERIFY(label->sizeHint().width() <= label->width());
}

void Navigation::aboutParagraph() {
    Session s;
    QVERIFY(walk(s, {"item:mnuprop"}));
    QWidget* w = s.window();
    QVERIFY(w);
    const QString paragraph = w->findChild<QLabel*>("Label2")->text();
    QVERIFY(paragraph.contains("projet scolaire"));
    QVERIFY(paragraph.contains("physiologie"));
    QVERIFY(paragraph.contains("\"ludique\""));
    QVERIFY(paragraph.contains("zones de la langue"));
    QVERIFY(paragraph.contains("sucre"));
    // A contact address on a domain reserved for examples.
    const QRegularExpression address(R"([\w.+-]+@example\.(org|com|net)\b)");
    QVERIFY2(address.match(paragraph).hasMatch(), qPrintable(paragraph));
    const QString author = w->findChild<QLabel*>("Label4")->text();
    QVERIFY(author.contains("Papilou"));
}

void Navigation::textWindowsReopenAsTheFirstTime_data() {
    QTest::addColumn<QString>("menuItem");
    for (const TextWindow& t : textWindowRows)
        QTest::newRow(t.tag) << QString(t.menuItem);
}

void Navigation::textWindowsReopenAsTheFirstTime() {
    QFETCH(QString, menuItem);

    Session s(QSize(1111, 999));
    QVERIFY(walk(s, {"item:" + menuItem}));
    QVERIFY(s.window());
    const QStringList first = snapshot(s.window());
    // Back to the main window, on to the solution window, and again; then
    // from the main window.
    QVERIFY(walk(s, {"click:Command1", "click:cmd1", "item:" + menuItem}));
    QVERIFY(s.window());
    QCOMPARE(snapshot(s.window()), first);
    QVERIFY(walk(s, {"enter", "item:" + menuItem}));
    QVERIFY(s.window());
    QCOMPARE(snapshot(s.window()), first);
    QCOMPARE(s.errors, QStringList());
}

QTEST_MAIN(Navigation)
#include "tst_switches.moc"
