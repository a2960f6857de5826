// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box played from the keyboard, with named regions: the region the
// point enters is announced once, through the window's announcer; a press
// that meets the edge of the picture says so; a run of presses ends with the
// place said again, a held Space with its answer; the point is an object of
// its own, where its cross is, told as the focus from its first move on,
// which says where it is; the box's and the point's descriptions tell where
// the point is, first, and the last answer where its sugar fell. Qt's
// accessibility is switched on, as a screen reader switches it on.
#include "fixture.h"
#include "support/accessibility.h"
#include "support/heldkeys.h"
#include "support/keys.h"

#include <QtTest>

using namespace runtime;
using support::AccessibilityRecorder;

namespace {

using fixture::fromPixels;

// "board" has a client area of 100 x 80 pixels and its point starts at
// (50, 40). Its regions, the first that holds a point naming it:
//   ouest   0..2  x  0..79  a strip along the left edge
//   nord    0..99 x  0..39
//   sud     0..59 x 40..79, and 60..99 x 60..79
// so that 60..99 x 40..59 lies in none. "zone", over the whole board,
// answers a click with "found", which says where the point is, or, in its
// top-left quarter, with "close", which says what the eye sees.
std::vector<Binding> mapBindings();
const WindowDef map{
    .name = "map",
    .title = "Carte",
    .clientWidth = 200 * 15,
    .clientHeight = 120 * 15,
    .left = 1500,
    .top = 1500,
    .controls =
        {
            {.name = "board",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 10, 104, 84),
             .tabIndex = 0,
             .accessibleName = "Carte",
             .description = "Promène le point.",
             .keyboardPoint = Point{50, 40},
             .regions = {{"ouest", {{0, 0, 3, 80}}, "à l'ouest"},
                         {"nord", {{0, 0, 100, 40}}, "au nord"},
                         {"sud", {{0, 40, 60, 40}, {60, 60, 40, 20}}}}},
            {.name = "corner",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 50, 40),
             .container = "board",
             .background = Background::Transparent},
            {.name = "zone",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 100, 80),
             .container = "board",
             .background = Background::Transparent},
            {.name = "found",
             .kind = Kind::Label,
             .rect = fromPixels(120, 10, 70, 20),
             .text = "Trouvé.",
             .visible = false,
             .announced = true,
             .saidAfter = "Le point est %1."},
            {.name = "close",
             .kind = Kind::Label,
             .rect = fromPixels(120, 40, 70, 20),
             .text = "Tout près",
             .visible = false,
             .announced = true,
             .saidAfter = "Le coin clignote."},
        },
    .bindings = mapBindings,
};
std::vector<Binding> mapBindings() {
    const auto show = [](const char* label) {
        return
            [label] { fixture::Run::current()->form(map).control<Label>(label).setVisible(true); };
    };
    return {{"zone", Event::Click, show("found")}, {"corner", Event::Click, show("close")}};
}

} // namespace

class Regions : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;
    std::unique_ptr<AccessibilityRecorder> recorder;
    QWidget* window = nullptr;

    QString description() const {
        QWidget* board = window->findChild<QWidget*>("board");
        return QAccessible::queryAccessibleInterface(board)->text(QAccessible::Description);
    }
    // The point's own object, inside the board's.
    QAccessibleInterface* point() const {
        QWidget* board = window->findChild<QWidget*>("board");
        return QAccessible::queryAccessibleInterface(board)->child(0);
    }
    // How often each was told as the focus.
    qsizetype toldAsFocus(QObject* object) const {
        return std::count_if(recorder->events().begin(), recorder->events().end(),
                             [&](const support::AccessibleEvent& e) {
                                 return e.type == QAccessible::Focus && e.object == object;
                             });
    }
    // The point moved once down and back, where it starts: it has the focus
    // from then on, and says nothing more of it.
    void giveThePointTheFocus() {
        QVERIFY(support::typeKeys(window, "Shift+Down Shift+Up"));
        run->clock->advance(500);
        recorder->clear();
    }
    // What a screen reader heard once the event loop has run what the
    // program left for it: an answer is told after its handler.
    QStringList heard() const {
        QCoreApplication::processEvents();
        return recorder->announcements();
    }

private slots:
    void init() {
        recorder = std::make_unique<AccessibilityRecorder>();
        run = std::make_unique<fixture::Run>();
        window = fixture::showActive(*run, map);
        QVERIFY(window);
        QCOMPARE(support::focusName(), QString("board"));
        recorder->clear();
    }
    void cleanup() {
        run.reset();
        recorder.reset();
        window = nullptr;
    }

    void eachRegionIsHeardOnceOnEntry_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("region"); // where the point ends
        QTest::addColumn<int>("presses");
        QTest::newRow("no key") << "" << QStringList{} << "sud" << 0;
        QTest::newRow("a move inside its region") << "Down" << QStringList{} << "sud" << 1;
        QTest::newRow("into another") << "Up" << QStringList{"nord"} << "nord" << 1;
        QTest::newRow("there and back") << "Up Down" << QStringList{"nord", "sud"} << "sud" << 2;
        QTest::newRow("on inside it: once")
            << "Up Up Shift+Up Left" << QStringList{"nord"} << "nord" << 4;
        QTest::newRow("into no region: silence") << "Right*2" << QStringList{} << "" << 2;
        QTest::newRow("back from no region") << "Right*2 Left" << QStringList{"sud"} << "sud" << 3;
        QTest::newRow("a region of two rectangles")
            << "Right*2 Down*4" << QStringList{"sud"} << "sud" << 6;
        QTest::newRow("the first listed names a point of two")
            << "Left*10" << QStringList{"ouest"} << "ouest" << 10;
    }
    // Once as the point enters a region, and only then, through the same
    // announcer as the labels; the descriptions name where it is now, and
    // the point is told as the focus again at each press, the box never.
    void eachRegionIsHeardOnceOnEntry() {
        QFETCH(QString, keys);
        QFETCH(QStringList, heard);
        QFETCH(QString, region);
        QFETCH(int, presses);
        QVERIFY(point());
        giveThePointTheFocus();
        QVERIFY(support::typeKeys(window, keys));
        QCOMPARE(recorder->announcements(), heard);
        const QString own = QStringLiteral("Promène le point.");
        QCOMPARE(description(), region.isEmpty() ? own : region + ". " + own);
        QCOMPARE(point()->text(QAccessible::Description), region);
        QCOMPARE(toldAsFocus(point()->object()), qsizetype(presses));
        QCOMPARE(toldAsFocus(window->findChild<QObject*>("board")), 0);
        QCOMPARE(run->errors.size(), 0);
    }

    // As it first moves after the box took the focus, the point takes it,
    // and a screen reader reads it then: its name and where it is, the region
    // it enters said so and not announced as well; the box taking the focus
    // back is told as the focus is.
    void thePointTakesTheFocusSayingWhereItIs() {
        QObject* board = window->findChild<QObject*>("board");
        QVERIFY(support::typeKeys(window, "Up"));
        QCOMPARE(recorder->announcements(), QStringList());
        QCOMPARE(recorder->newFocus(board), QStringList{"point: nord"});
        QVERIFY(support::typeKeys(window, "Up Down Down"));
        QCOMPARE(recorder->announcements(), QStringList{"sud"});
        QCOMPARE(recorder->newFocus(board), QStringList{"point: nord"});
        QWidget* box = window->findChild<QWidget*>("board");
        box->clearFocus();
        box->setFocus(Qt::TabFocusReason);
        recorder->clear();
        QVERIFY(support::typeKeys(window, "Up"));
        QCOMPARE(recorder->newFocus(board), QStringList{"point: nord"});
        QCOMPARE(recorder->announcements(), QStringList());
    }

    void aPressThatMeetsTheEdgeSaysSo_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("heard");
        const QString edge = QStringLiteral("bord de l'image");
        QTest::newRow("up to the edge exactly: no word") << "Up*8" << QStringList{"nord"};
        QTest::newRow("one press further") << "Up*9" << QStringList{"nord", "nord, " + edge};
        QTest::newRow("each press against it")
            << "Up*10" << QStringList{"nord", "nord, " + edge, "nord, " + edge};
        QTest::newRow("clamped short of a full step")
            << "Down*8" << QStringList{"sud, " + edge}; // 40 + 40 is past row 79
        QTest::newRow("a fine step against it")
            << "Down*8 Shift+Down" << QStringList{"sud, " + edge, "sud, " + edge};
        QTest::newRow("into a region at the edge: both in one")
            << "Shift+Left*2 Left*10" << QStringList{"ouest, " + edge};
        QTest::newRow("the right edge, in no region") << "Right*10" << QStringList{edge};
    }
    // Once for each press that the edge stops, with the region the point is
    // in: of a quick run of presses, a screen reader may say only the last.
    void aPressThatMeetsTheEdgeSaysSo() {
        QFETCH(QString, keys);
        QFETCH(QStringList, heard);
        giveThePointTheFocus();
        QVERIFY(support::typeKeys(window, keys));
        QCOMPARE(recorder->announcements(), heard);
    }

    // Each load starts at the start point, whose region is not announced.
    void aLoadStartsInTheStartRegion() {
        QVERIFY(support::typeKeys(window, "Up"));
        run->form(map).unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = fixture::showActive(*run, map);
        QVERIFY(window);
        recorder->clear();
        QCOMPARE(description(), QString("sud. Promène le point."));
        giveThePointTheFocus();
        QVERIFY(support::typeKeys(window, "Up"));
        QCOMPARE(recorder->announcements(), QStringList{"nord"});
    }

    void anAnswerSaysWhereThePointIs_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("heard");
        // Space names no region: the answer says where.
        QTest::newRow("at the start: a region without words of its own")
            << "Space" << QStringList{"Trouvé. Le point est sud."};
        QTest::newRow("in another region")
            << "Up Right*2 Space" << QStringList{"nord", "Trouvé. Le point est au nord."};
        QTest::newRow("in no region: nothing after") << "Right*2 Space" << QStringList{"Trouvé."};
        QTest::newRow("what the eye sees, as written")
            << "Up Left*2 Space" << QStringList{"nord", "Tout près. Le coin clignote."};
    }
    // The label's text, then what follows it, "%1" as the region says it.
    void anAnswerSaysWhereThePointIs() {
        QFETCH(QString, keys);
        QFETCH(QStringList, heard);
        giveThePointTheFocus();
        QVERIFY(support::typeKeys(window, keys));
        QCOMPARE(this->heard(), heard);
        QCOMPARE(run->errors.size(), 0);
    }

    void aRunEndsWithThePlace_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("heard");
        const QString edge = QStringLiteral("nord, bord de l'image");
        const QString found = QStringLiteral("Trouvé. Le point est sud.");
        QTest::newRow("one press: nothing more")
            << QStringList{"Up", "500 ms"} << QStringList{"nord"};
        QTest::newRow("quick presses, then the pause")
            << QStringList{"Up Up Up", "500 ms"} << QStringList{"nord", "nord"};
        QTest::newRow("not over yet") << QStringList{"Up Up", "499 ms"} << QStringList{"nord"};
        QTest::newRow("said once")
            << QStringList{"Up Up", "500 ms", "1000 ms"} << QStringList{"nord", "nord"};
        QTest::newRow("presses apart: no run")
            << QStringList{"Up", "500 ms", "Up", "500 ms"} << QStringList{"nord"};
        QTest::newRow("against the edge: the edge too")
            << QStringList{"Up*9", "500 ms"} << QStringList{"nord", edge, edge};
        QTest::newRow("an answer ends it, unsaid")
            << QStringList{"Up Down Space", "500 ms"} << QStringList{"nord", "sud", found};
        QTest::newRow("the focus leaves: nothing")
            << QStringList{"Up Up", "focus away", "500 ms"} << QStringList{"nord"};
        for (const auto& [how, name] :
             {std::pair(support::Repeats::Flagged, "its repeats flagged"),
              std::pair(support::Repeats::Unflagged, "on a busy machine"),
              std::pair(support::Repeats::UnflaggedUntimed, "through a screen reader's bridge")}) {
            const QString held = QStringLiteral("held %1 %2").arg(int(how));
            QTest::addRow("an arrow held, %s", name)
                << QStringList{held.arg("Up"), "500 ms"} << QStringList{"nord", "nord"};
            QTest::addRow("Space held, %s: its answer again", name)
                << QStringList{held.arg("Space"), "499 ms", "1 ms"} << QStringList{found, found};
        }
        QTest::newRow("Space pressed, not held: its answer once")
            << QStringList{"Space", "500 ms"} << QStringList{found};
    }
    // Once the run is over, runEndMs after its last press on the timers'
    // clock, the place again, whole: a screen reader cut it short at each
    // press. A held Space's answer, cut short by its repeats' echo, too.
    void aRunEndsWithThePlace() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, heard);
        giveThePointTheFocus();
        for (const QString& step : steps) {
            if (step.endsWith(" ms"))
                run->clock->advance(step.chopped(3).toInt());
            else if (step == QLatin1String("focus away"))
                window->findChild<QWidget*>("board")->clearFocus();
            else if (step.startsWith("held "))
                // Three repeats: from (50, 40) up to (50, 20), in the north.
                support::holdKey(window, step.endsWith("Up") ? Qt::Key_Up : Qt::Key_Space, 3,
                                 support::Repeats(step.section(' ', 1, 1).toInt()));
            else
                QVERIFY(support::typeKeys(window, step));
        }
        QCOMPARE(this->heard(), heard);
    }

    // Where a screen reader is told the point is, by the box and the point
    // alike: the region, and the last answer only where its sugar fell; each
    // told anew as it changes. A load starts with no answer.
    void whereThePointIsAndTheLastAnswer() {
        QObject* board = window->findChild<QObject*>("board");
        QVERIFY(point());
        QVERIFY(support::typeKeys(window, "Space"));
        QCOMPARE(description(), QString("sud. Trouvé. Promène le point."));
        QCOMPARE(toldAsFocus(board), 1);
        QVERIFY(support::typeKeys(window, "Space"));
        QCOMPARE(toldAsFocus(board), 1);
        QVERIFY(support::typeKeys(window, "Up"));
        QCOMPARE(description(), QString("nord. Promène le point."));
        QCOMPARE(point()->text(QAccessible::Description), QString("nord"));
        QVERIFY(support::typeKeys(window, "Down"));
        QCOMPARE(point()->text(QAccessible::Description), QString("sud. Trouvé."));
        QVERIFY(support::typeKeys(window, "Shift+Left"));
        QCOMPARE(point()->text(QAccessible::Description), QString("sud"));
        QVERIFY(support::typeKeys(window, "Up Left*2 Space"));
        QCOMPARE(description(), QString("nord. Tout près. Promène le point."));
        QCOMPARE(point()->text(QAccessible::Description), QString("nord. Tout près"));
        QCOMPARE(toldAsFocus(board), 1);
        run->form(map).unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = fixture::showActive(*run, map);
        QVERIFY(window);
        QCOMPARE(description(), QString("sud. Promène le point."));
    }

    // An object of its own inside the board, named in words, where its cross
    // is on the screen, its part outside the picture cut off; shown and
    // focused while the cross is drawn.
    void thePointIsWhereItsCrossIs_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QRect>("cross"); // in the board's client area
        QTest::newRow("at the start") << "Space" << QRect(46, 36, 9, 9);
        QTest::newRow("moved") << "Down Right*3" << QRect(61, 41, 9, 9);
        QTest::newRow("at the left edge") << "Left*10" << QRect(0, 36, 5, 9);
        QTest::newRow("in the bottom right corner") << "Right*10 Down*8" << QRect(95, 75, 5, 5);
    }
    void thePointIsWhereItsCrossIs() {
        QFETCH(QString, keys);
        QFETCH(QRect, cross);
        QWidget* board = window->findChild<QWidget*>("board");
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(board);
        QCOMPARE(box->childCount(), 1);
        QAccessibleInterface* p = point();
        QVERIFY(p && p->isValid());
        QCOMPARE(box->indexOfChild(p), 0);
        QCOMPARE(p->parent()->object(), board);
        QCOMPARE(p->text(QAccessible::Name), QString("point"));
        QCOMPARE(p->role(), QAccessible::Client);
        QVERIFY(p->state().invisible);
        QVERIFY(support::typeKeys(window, keys));
        QWidget* client = support::clientOf(window, QStringLiteral("board"));
        QCOMPARE(p->rect(), QRect(client->mapToGlobal(cross.topLeft()), cross.size()));
        QCOMPARE(box->childAt(p->rect().center().x(), p->rect().center().y()), p);
        QVERIFY(!p->state().invisible);
        QVERIFY(p->state().focused);
        board->clearFocus();
        QVERIFY(p->state().invisible);
        QVERIFY(!p->state().focused);
    }

    void aMouseClickPutsThePointThere_data() {
        QTest::addColumn<QPoint>("clicked"); // in the board's client area
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("told"); // the box's description after it
        QTest::newRow("in another region")
            << QPoint(70, 10) << QStringList{"Trouvé. Le point est au nord."}
            << "nord. Trouvé. Promène le point.";
        QTest::newRow("in its own region")
            << QPoint(10, 70) << QStringList{"Trouvé. Le point est sud."}
            << "sud. Trouvé. Promène le point.";
        QTest::newRow("in no region")
            << QPoint(80, 50) << QStringList{"Trouvé."} << "Trouvé. Promène le point.";
    }
    // Silently, as the answer says where: the keys then go on from there.
    void aMouseClickPutsThePointThere() {
        QFETCH(QPoint, clicked);
        QFETCH(QStringList, heard);
        QFETCH(QString, told);
        support::clickAt(window, fixture::at(window, clicked.x(), clicked.y(), "board"));
        QCOMPARE(recorder->announcements(), heard);
        QCOMPARE(description(), told);
        recorder->clear();
        QVERIFY(support::typeKeys(window, "Up*15"));
        QCOMPARE(recorder->announcements().last(), QString("nord, bord de l'image"));
    }
};

QTEST_MAIN(Regions)
#include "tst_regions.moc"
