// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with a finger, on a touch screen or an interactive whiteboard: Qt
// gives the program's widgets, which take no touch events, the mouse events
// it makes from the first touch point. Each case is played twice, each time
// from a fresh start: once by a finger on a touch screen made by Qt Test, once
// by the mouse, both through the top-level window as the window system sends
// them. The finger must do what the mouse does: the same presses and
// releases to the same widgets (none lost, none twice, no touch event taken
// by a widget as such), and the same answer, blink, open menu, window and end
// of the program after each step.
#include "support/session.h"
#include "support/tongue.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QtTest>

using support::Session;

namespace {

QTestData& row(const QString& tag) {
    return QTest::newRow(qPrintable(tag));
}

// Presses, moves and releases of the left button or of one finger, at points
// of a top-level window.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void press(QWidget* window, QPoint at) = 0;
    virtual void move(QWidget* window, QPoint to) = 0;
    virtual void release(QWidget* window, QPoint at) = 0;
    void tap(QWidget* window, QPoint at) {
        press(window, at);
        release(window, at);
    }
};

class Mouse : public Pointer {
public:
    void press(QWidget* window, QPoint at) override {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void move(QWidget* window, QPoint to) override { QTest::mouseMove(window->windowHandle(), to); }
    void release(QWidget* window, QPoint at) override {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

class Finger : public Pointer {
public:
    void press(QWidget* window, QPoint at) override {
        QTest::touchEvent(window, screen()).press(0, at, window);
    }
    void move(QWidget* window, QPoint to) override {
        QTest::touchEvent(window, screen()).move(0, to, window);
    }
    void release(QWidget* window, QPoint at) override {
        QTest::touchEvent(window, screen()).release(0, at, window);
    }

private:
    // The test platform's, for the whole run.
    static QPointingDevice* screen() {
        static QPointingDevice* const touchScreen = QTest::createTouchDevice();
        return touchScreen;
    }
};

// What a widget is called in a trace: its name, or what it is part of.
QString nameOf(const QObject* o) {
    if (!o->objectName().isEmpty())
        return o->objectName();
    if (auto* menu = qobject_cast<const QMenu*>(o))
        return QStringLiteral("menu ") + menu->menuAction()->objectName();
    if (qobject_cast<const QMenuBar*>(o))
        return QStringLiteral("menu bar");
    return o->parent() ? QStringLiteral("inside ") + nameOf(o->parent()) : QStringLiteral("?");
}

// The presses and releases of the mouse, and any touch event, that reach the
// program's widgets, each with the widget it reached (a widget that leaves it
// to its parent shows with the parent after it). A double click is the press
// it comes in place of: every control takes it as one (none has a double
// click of its own), and Qt makes one of two quick clicks of the mouse a few
// pixels apart, of two quick taps at one point only (Qt 6.4) or anywhere
// (Qt 6.8), where the mouse's would be two clicks.
class Deliveries : public QObject {
public:
    Deliveries() { qApp->installEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        const char* what = nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            what = "press";
            break;
        case QEvent::MouseButtonDblClick:
            what = "press";
            break;
        case QEvent::MouseButtonRelease:
            what = "release";
            break;
        case QEvent::TouchBegin:
            what = "touch begin";
            break;
        case QEvent::TouchUpdate:
            what = "touch update";
            break;
        case QEvent::TouchEnd:
            what = "touch end";
            break;
        case QEvent::TouchCancel:
            what = "touch cancel";
            break;
        default:
            return false;
        }
        seen << QStringLiteral("%1 %2").arg(QLatin1String(what), nameOf(watched));
        return false;
    }
};

// Counts the times the overlay comes into view.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shows += event->type() == QEvent::Show;
        return false;
    }
};

// What the person sees after a step: the window and its open menu, and in a
// game window the answer, the blinking and the highlight.
QString seen(const Session& s, const ShowCounter& showings) {
    if (s.program().ended())
        return QStringLiteral("ended with status %1").arg(s.program().exitStatus());
    QWidget* w = s.window();
    if (!w)
        return QStringLiteral("no window");
    QString what = w->objectName();
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        what += QStringLiteral(", menu %1 open").arg(menu->menuAction()->objectName());
    if (!s.form().definition().menus.empty()) {
        what += QStringLiteral(": %1; Picture2 %2 (%3 showings), Timer1 %4, Timer2 %5, "
                               "compteur %6; highlight %7 %8")
                    .arg(support::answerShown(s), s.shown("Picture2") ? "shown" : "hidden")
                    .arg(showings.shows)
                    .arg(s.timerOn("Timer1") ? "on" : "off", s.timerOn("Timer2") ? "on" : "off")
                    .arg(Module1::compteur)
                    .arg(s.backColor("lblMarche") == runtime::yellow ? "on" : "off",
                         s.backColor("lbllangue") == runtime::yellow ? "on" : "off");
    }
    if (!s.errors.isEmpty())
        what += QStringLiteral("; errors: ") + s.errors.join(QStringLiteral("; "));
    return what;
}

// A point of the tongue, "x,y" in twips of pctlangue's client area.
QPoint onTongue(QWidget* window, const QString& xy) {
    return support::twipsToWindow(window, "pctlangue", xy.section(',', 0, 0).toInt(),
                                  xy.section(',', 1, 1).toInt());
}

// The title of the menu that holds the item of that name, in the bar.
QPoint titleOf(QWidget* window, const QString& item) {
    auto* menu = qobject_cast<QMenu*>(support::menuItem(window, item)->parent());
    auto* bar = window->findChild<QMenuBar*>();
    return bar->mapTo(window, bar->actionGeometry(menu->menuAction()).center());
}

// One step of a case, "how:what": "tap:x,y" on the tongue;
// "drag:x,y>x,y>..." pressed at the first point, moved through the others and
// released at the last; "on:control", a tap in the middle of a control;
// "title:item", a tap on the title of the item's menu, and "item:item" on the
// item in the open menu; "wait:ms" on the program's clock; "unhighlight", the
// sentences' backgrounds set back to button face, so that the next answer
// shows. Steps follow each other at once: two taps in a row are quick ones.
// False if it could not be sent.
bool play(Session& s, Pointer& pointer, const QString& step) {
    const QString how = step.section(':', 0, 0);
    const QString what = step.section(':', 1);
    QWidget* w = s.window();
    if (how == "wait") {
        s.advance(what.toInt());
        return true;
    }
    if (how == "unhighlight") {
        for (const char* sentence : {"lblMarche", "lbllangue"})
            s.form().control<runtime::Label>(sentence).setBackColor(runtime::buttonFace);
        return true;
    }
    if (how == "item") {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* item = w ? support::menuItem(w, what) : nullptr;
        if (!menu || !item || item->parent() != menu)
            return false;
        pointer.tap(menu, menu->actionGeometry(item).center());
    } else if (!w) {
        return false;
    } else if (how == "tap") {
        pointer.tap(w, onTongue(w, what));
    } else if (how == "drag") {
        const QStringList points = what.split('>');
        pointer.press(w, onTongue(w, points.first()));
        for (const QString& p : points.mid(1))
            pointer.move(w, onTongue(w, p));
        pointer.release(w, onTongue(w, points.last()));
    } else if (how == "on") {
        pointer.tap(w, support::middleOf(w, what));
    } else if (how == "title") {
        if (!support::menuItem(w, what))
            return false;
        pointer.tap(w, titleOf(w, what));
    } else {
        return false;
    }
    s.settle();
    return true;
}

struct Played {
    QList<QStringList> deliveries; // for each step
    QStringList seen;              // after each step
};

// The steps from a fresh start in `window`.
Played playAll(const QString& window, const QStringList& steps, Pointer& pointer) {
    Session s(window);
    Played played;
    if (!s.window())
        return played;
    ShowCounter showings(s.widget("Picture2") ? s.widget("Picture2") : s.window());
    for (const QString& step : steps) {
        Deliveries deliveries;
        const bool sent = play(s, pointer, step);
        played.deliveries << (QStringList{step} + deliveries.seen);
        played.seen << step + (sent ? " -> " + seen(s, showings) : QString(" could not be sent"));
        if (!sent)
            break;
    }
    return played;
}

// The points of the tongue used below, in twips: each inside one zone only,
// so that both windows agree on it.
const QString hit = QStringLiteral("1125,2565");      // Label15
const QString otherHit = QStringLiteral("1500,2600"); // Label16
const QString miss = QStringLiteral("2000,1000");     // Label1
const QString inside = QStringLiteral("1125,2340");   // Label12, inside the tip
// The middle of the main window's button, off the tongue below it.
const QString onTheButton = QStringLiteral("990,5370");

const QString bothWindows[] = {QStringLiteral("formacceuil"), QStringLiteral("formpetite")};

} // namespace

class TouchTest : public QObject {
    Q_OBJECT

private slots:
    void aTapIsAClickThere_data();
    void aTapIsAClickThere();
    void fingerDoesWhatTheMouseDoes_data();
    void fingerDoesWhatTheMouseDoes();
};

void TouchTest::aTapIsAClickThere_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("at"); // twips inside pctlangue's client area
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("answer");
    for (const support::EdgePoint& p : support::edgePoints) {
        row(QStringLiteral("formacceuil, %1").arg(p.tag))
            << "formacceuil" << QPoint(p.x, p.y) << p.solutionZone << p.solutionAnswer;
        row(QStringLiteral("formpetite, %1").arg(p.tag))
            << "formpetite" << QPoint(p.x, p.y) << p.mainZone << p.mainAnswer;
    }
}

// The points of the tongue where a click's zone is told apart: a tap there
// reaches the same zone and gets the same answer.
void TouchTest::aTapIsAClickThere() {
    QFETCH(QString, window);
    QFETCH(QPoint, at);
    QFETCH(QString, zone);
    QFETCH(QString, answer);
    const QStringList steps{QStringLiteral("tap:%1,%2").arg(at.x()).arg(at.y())};
    Finger finger;
    const Played tapped = playAll(window, steps, finger);
    Mouse mouse;
    const Played clicked = playAll(window, steps, mouse);
    QCOMPARE(tapped.deliveries, clicked.deliveries);
    QCOMPARE(tapped.seen, clicked.seen);
    QCOMPARE(tapped.seen.size(), 1);

    Session s(window);
    support::DeliveryProbe probe(s.window());
    finger.tap(s.window(), support::twipsToWindow(s.window(), "pctlangue", at.x(), at.y()));
    QCOMPARE(probe.receiver, zone);
    QCOMPARE(support::answerShown(s), answer);
    QCOMPARE(s.errors, QStringList());
}

void TouchTest::fingerDoesWhatTheMouseDoes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("last"); // what is seen after the last step, from its start

    for (const QString& w : bothWindows) {
        const QString gameWindow = w + ": ";
        // While the sweet zone blinks: on the overlay, nothing; in a gap, a
        // hit starts the next showing early and a miss leaves the blink be.
        row(w + ", a tap on the overlay while it shows")
            << w << QStringList{"tap:" + hit, "wait:100", "tap:" + hit}
            << gameWindow + "hit; Picture2 shown (2 showings), Timer1 on, Timer2 off, compteur 1; "
                            "highlight off off";
        row(w + ", a hit in a gap")
            << w << QStringList{"tap:" + hit, "wait:75", "tap:" + otherHit, "wait:1000"}
            << gameWindow + "hit; Picture2 hidden (4 showings), Timer1 off, Timer2 off, "
                            "compteur 0; highlight off off";
        row(w + ", a miss in a gap")
            << w << QStringList{"tap:" + hit, "wait:75", "tap:" + inside}
            << gameWindow + "miss; Picture2 hidden (1 showings), Timer1 off, Timer2 on, "
                            "compteur 1; highlight on on";
        // Two quick taps: the second answers again on a miss; on a hit it
        // falls on the overlay that the first has shown. Across a seam, from
        // a miss to a hit.
        row(w + ", two quick taps on a miss")
            << w << QStringList{"tap:" + miss, "unhighlight", "tap:" + miss}
            << gameWindow + "miss; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
                            "compteur 0; highlight off on";
        row(w + ", two quick taps on a hit")
            << w << QStringList{"tap:" + hit, "unhighlight", "tap:" + hit}
            << gameWindow + "hit; Picture2 shown (1 showings), Timer1 on, Timer2 off, "
                            "compteur 0; highlight off off";
        row(w + ", two quick taps across a seam")
            << w << QStringList{"tap:390,2250", "unhighlight", "tap:390,2300"}
            << gameWindow + "hit; Picture2 shown (1 showings), Timer1 on, Timer2 off, "
                            "compteur 0; highlight on off";
        row(w + ", two quick taps on two zones")
            << w << QStringList{"tap:" + miss, "unhighlight", "tap:" + inside}
            << gameWindow + "miss; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
                            "compteur 0; highlight off on";
        // Pressed on one zone and released on another: no click anywhere.
        row(w + ", from a sensitive zone to an insensitive one")
            << w << QStringList{"drag:" + hit + ">" + inside}
            << gameWindow + "nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
                            "compteur 0; highlight off off";
        row(w + ", from an insensitive zone to a sensitive one")
            << w << QStringList{"drag:" + inside + ">" + hit}
            << gameWindow + "nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
                            "compteur 0; highlight off off";
        // Off the zone and back onto it: the release is on the zone pressed.
        row(w + ", off a zone and back")
            << w << QStringList{"drag:" + hit + ">" + inside + ">" + hit}
            << gameWindow + "hit; Picture2 shown (1 showings), Timer1 on, Timer2 off, compteur 0; "
                            "highlight on off";
        // The menus, from their titles.
        row(w + ", Fichier then Quitter")
            << w << QStringList{"title:mnuquitter", "item:mnuquitter"} << "ended with status 0";
        row(w + ", ? then Aide") << w << QStringList{"title:mnuaide", "item:mnuaide"} << "Formhelp";
        row(w + ", ? then A propos")
            << w << QStringList{"title:mnuprop", "item:mnuprop"} << "formpropos";
        row(w + ", Aide then Précedent")
            << w << QStringList{"title:mnuaide", "item:mnuaide", "on:Command1"}
            << "formpetite: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
               "compteur 0; highlight off off";
        row(w + ", A propos then Précédent")
            << w << QStringList{"title:mnuprop", "item:mnuprop", "on:Command1"}
            << "formpetite: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
               "compteur 0; highlight off off";
    }
    // The buttons of the game windows, and where the hidden one would be.
    row("formacceuil, Cacher la solution")
        << "formacceuil" << QStringList{"on:cmd2"}
        << "formpetite: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
           "compteur 0; highlight off off";
    row("formacceuil, where the hidden button is")
        << "formacceuil" << QStringList{"on:cmd1"}
        << "formacceuil: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
           "compteur 0; highlight off off";
    row("formpetite, Afficher la solution")
        << "formpetite" << QStringList{"on:cmd1"}
        << "formacceuil: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
           "compteur 0; highlight off off";
    // Pressed on the tongue and released on a button, and the other way
    // round: neither is clicked.
    row("formpetite, from the tongue onto the button")
        << "formpetite" << QStringList{"drag:" + hit + ">" + onTheButton}
        << "formpetite: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
           "compteur 0; highlight off off";
    row("formpetite, from the button onto the tongue")
        << "formpetite" << QStringList{"drag:" + onTheButton + ">" + hit}
        << "formpetite: nothing; Picture2 hidden (0 showings), Timer1 off, Timer2 off, "
           "compteur 0; highlight off off";
}

void TouchTest::fingerDoesWhatTheMouseDoes() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, last);
    Finger finger;
    const Played tapped = playAll(window, steps, finger);
    Mouse mouse;
    const Played clicked = playAll(window, steps, mouse);
    QCOMPARE(tapped.deliveries, clicked.deliveries);
    QCOMPARE(tapped.seen, clicked.seen);
    QCOMPARE(tapped.seen.size(), steps.size());
    QCOMPARE(tapped.seen.last(), steps.last() + " -> " + last);
}

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
