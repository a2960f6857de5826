// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box played from the keyboard, with named regions: the region the
// point enters is announced once, through the window's announcer; a press
// that meets the edge of the picture says so; the box's description tells
// where the point is, first, and the box is told anew as it changes. Qt's
// accessibility is switched on, as a screen reader switches it on.
#include "fixture.h"
#include "support/accessibility.h"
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
        // How many times the box is told as focused anew, at each change of
        // region, so that a screen reader reads its description afresh.
        QTest::addColumn<int>("told");
        QTest::newRow("no key") << "" << QStringList{} << "sud" << 0;
        QTest::newRow("a move inside its region") << "Down" << QStringList{} << "sud" << 0;
        QTest::newRow("into another") << "Up" << QStringList{"nord"} << "nord" << 1;
        QTest::newRow("there and back") << "Up Down" << QStringList{"nord", "sud"} << "sud" << 2;
        QTest::newRow("on inside it: once")
            << "Up Up Shift+Up Left" << QStringList{"nord"} << "nord" << 1;
        QTest::newRow("into no region: silence") << "Right*2" << QStringList{} << "" << 1;
        QTest::newRow("back from no region") << "Right*2 Left" << QStringList{"sud"} << "sud" << 2;
        QTest::newRow("a region of two rectangles")
            << "Right*2 Down*4" << QStringList{"sud"} << "sud" << 2;
        QTest::newRow("the first listed names a point of two")
            << "Left*10" << QStringList{"ouest"} << "ouest" << 1;
    }
    // Once as the point enters a region, and only then, through the same
    // announcer as the labels; the description names where it is now.
    void eachRegionIsHeardOnceOnEntry() {
        QFETCH(QString, keys);
        QFETCH(QStringList, heard);
        QFETCH(QString, region);
        QFETCH(int, told);
        QVERIFY(support::typeKeys(window, keys));
        QCOMPARE(recorder->announcements(), heard);
        const QString own = QStringLiteral("Promène le point.");
        QCOMPARE(description(), region.isEmpty() ? own : region + ". " + own);
        QObject* board = window->findChild<QObject*>("board");
        QCOMPARE(std::count_if(recorder->events().begin(), recorder->events().end(),
                               [&](const support::AccessibleEvent& e) {
                                   return e.type == QAccessible::Focus && e.object == board;
                               }),
                 told);
        QCOMPARE(run->errors.size(), 0);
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
        QVERIFY(support::typeKeys(window, keys));
        QCOMPARE(recorder->announcements(), heard);
        QCOMPARE(run->errors.size(), 0);
    }

    // The box tells the last answer after the region, and is told anew as it
    // changes; a load starts with none.
    void theBoxTellsTheLastAnswer() {
        QObject* board = window->findChild<QObject*>("board");
        const auto toldAnew = [&] {
            return std::count_if(recorder->events().begin(), recorder->events().end(),
                                 [&](const support::AccessibleEvent& e) {
                                     return e.type == QAccessible::Focus && e.object == board;
                                 });
        };
        QVERIFY(support::typeKeys(window, "Space"));
        QCOMPARE(description(), QString("sud. Trouvé. Promène le point."));
        QCOMPARE(toldAnew(), 1);
        QVERIFY(support::typeKeys(window, "Space"));
        QCOMPARE(toldAnew(), 1);
        QVERIFY(support::typeKeys(window, "Up Left*2 Space"));
        QCOMPARE(description(), QString("nord. Tout près. Promène le point."));
        QCOMPARE(toldAnew(), 3);
        run->form(map).unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = fixture::showActive(*run, map);
        QVERIFY(window);
        QCOMPARE(description(), QString("sud. Promène le point."));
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
