// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box played from the keyboard: the arrows move its point, Space
// clicks there through the same routing as the mouse, from the first press
// on, and once however long it is held, the cross that shows the point, and
// the keys that keep their meaning. Keys are sent through the top-level
// window as the window system sends them.
#include "fixture.h"
#include "support/heldkeys.h"
#include "support/keys.h"
#include "support/marker.h"

#include <QKeyEvent>
#include <QtTest>

using namespace runtime;
using fixture::act;
using fixture::log;
using support::focusName;

namespace {

using fixture::fromPixels;

// Topmost first. "board" has a client area of 100 x 80 pixels and its point
// starts at (50, 40). Inside it, in client pixels:
//   right   49..99 x  0..39  handler, above left where they meet (column 49)
//   left     0..49 x  0..79  handler
//   mute    80..99 x 60..79  no handler
//   the rest of 50..99 x 40..79 is the board's own
// "cover" lies over the board, hidden at load; "plain" is a box without a
// point.
std::vector<Binding> playBindings();
const WindowDef play{
    .name = "play",
    .title = "Jeu",
    .clientWidth = 300 * 15,
    .clientHeight = 200 * 15,
    .left = 1500,
    .top = 1500,
    .menus = {fixture::fileMenu},
    .controls =
        {
            {.name = "cover",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 10, 104, 84),
             .visible = false,
             .tabIndex = 4},
            {.name = "board",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 10, 104, 84),
             .tabIndex = 0,
             .keyboardPoint = Point{50, 40}},
            {.name = "right",
             .kind = Kind::Label,
             .rect = fromPixels(49, 0, 51, 40),
             .container = "board",
             .background = Background::Transparent},
            {.name = "left",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 50, 80),
             .container = "board",
             .background = Background::Transparent},
            {.name = "mute",
             .kind = Kind::Label,
             .rect = fromPixels(80, 60, 20, 20),
             .container = "board",
             .background = Background::Transparent},
            {.name = "ok",
             .kind = Kind::CommandButton,
             .rect = fromPixels(130, 10, 80, 30),
             .text = "&Valider",
             .tabIndex = 1,
             .isDefault = true},
            {.name = "other",
             .kind = Kind::CommandButton,
             .rect = fromPixels(130, 50, 80, 30),
             .text = "&Autre",
             .tabIndex = 2},
            {.name = "plain",
             .kind = Kind::PictureBox,
             .rect = fromPixels(130, 100, 60, 60),
             .tabIndex = 3},
        },
    .bindings = playBindings,
};
std::vector<Binding> playBindings() {
    std::vector<Binding> b;
    for (const char* name : {"right", "left", "ok", "other", "mnuquit"})
        b.push_back({name, Event::Click, act(QString::fromUtf8(name))});
    return b;
}

} // namespace

class KeyboardPointTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;
    QWidget* window = nullptr;

    Form& f() { return run->form(play); }
    QWidget* client(const char* box = "board") const {
        return support::clientOf(window, QLatin1String(box));
    }

    // Types the keys and gives what the handlers noted.
    QStringList type(const QString& keys) {
        log().clear();
        if (!support::typeKeys(window, keys))
            return {QStringLiteral("unknown keys: ") + keys};
        return log();
    }

    // The board's client area as drawn, and as it is with no point shown.
    QImage drawn() const {
        return client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage design() const {
        QImage plain(client()->size(), QImage::Format_RGB32);
        plain.fill(QApplication::palette().color(QPalette::Button));
        return plain;
    }
    QPoint marker() const { return support::markerCentre(drawn(), design()); }

private slots:
    void init() {
        run = std::make_unique<fixture::Run>();
        window = fixture::showActive(*run, play);
        QVERIFY(window);
        QCOMPARE(focusName(), QString("board"));
    }
    void cleanup() {
        run.reset();
        window = nullptr;
    }

    void arrowsMoveThePoint_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QPoint>("point"); // (-1, -1): no cross shown
        const QPoint none(-1, -1);
        QTest::newRow("no key: no cross") << "" << none;
        QTest::newRow("Down") << "Down" << QPoint(50, 45);
        QTest::newRow("Up") << "Up" << QPoint(50, 35);
        QTest::newRow("Left") << "Left" << QPoint(45, 40);
        QTest::newRow("Right") << "Right" << QPoint(55, 40);
        QTest::newRow("Shift+Down") << "Shift+Down" << QPoint(50, 41);
        QTest::newRow("Shift+Up") << "Shift+Up" << QPoint(50, 39);
        QTest::newRow("Shift+Left") << "Shift+Left" << QPoint(49, 40);
        QTest::newRow("Shift+Right") << "Shift+Right" << QPoint(51, 40);
        QTest::newRow("keypad arrows") << "Keypad+Down Keypad+Right" << QPoint(55, 45);
        QTest::newRow("there and back") << "Left*3 Shift+Right*2 Right*3" << QPoint(52, 40);
        QTest::newRow("left edge") << "Left*11" << QPoint(0, 40);
        QTest::newRow("right edge") << "Right*11" << QPoint(99, 40);
        QTest::newRow("top edge") << "Up*9" << QPoint(50, 0);
        QTest::newRow("bottom edge") << "Down*9" << QPoint(50, 79);
        QTest::newRow("corner, one pixel back")
            << "Up*9 Left*11 Shift+Right Shift+Down" << QPoint(1, 1);
        QTest::newRow("Ctrl+arrow is no move") << "Ctrl+Down Alt+Left" << none;
        QTest::newRow("Space alone shows it at the start") << "Space" << QPoint(50, 40);
    }
    void arrowsMoveThePoint() {
        QFETCH(QString, keys);
        QFETCH(QPoint, point);
        QCOMPARE(type(keys), QStringList());
        QCOMPARE(marker(), point);
        QCOMPARE(focusName(), QString("board"));
        QCOMPARE(run->errors.size(), 0);
    }

    // Black one pixel wide, with a white edge, 9 x 9 pixels at most.
    void theCrossStandsOutAndIsSmall() {
        type("Down Right");
        const QImage image = drawn();
        const QPoint c(55, 45);
        QCOMPARE(support::differingArea(image, design()), QRect(c - QPoint(4, 4), QSize(9, 9)));
        for (int d = -3; d <= 3; ++d) {
            QCOMPARE(image.pixelColor(c + QPoint(d, 0)), QColor(Qt::black));
            QCOMPARE(image.pixelColor(c + QPoint(0, d)), QColor(Qt::black));
            if (d == 0)
                continue;
            QCOMPARE(image.pixelColor(c + QPoint(d, 1)), QColor(Qt::white));
            QCOMPARE(image.pixelColor(c + QPoint(-1, d)), QColor(Qt::white));
        }
        for (const QPoint end : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)})
            QCOMPARE(image.pixelColor(c + end), QColor(Qt::white));
    }

    // The cross shows only while the box has the focus, and a box over it
    // covers it; the point stays where it was.
    void theCrossShowsWithTheFocusOnly() {
        type("Down");
        QCOMPARE(marker(), QPoint(50, 45));
        type("Tab");
        QCOMPARE(focusName(), QString("ok"));
        QCOMPARE(marker(), QPoint(-1, -1));
        type("Shift+Backtab");
        QCOMPARE(focusName(), QString("board"));
        QCOMPARE(marker(), QPoint(50, 45));
        f().control<PictureBox>("cover").setVisible(true);
        const QRect box(client()->mapTo(window, QPoint(0, 0)), client()->size());
        const QImage seen =
            window->grab().toImage().copy(box).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(support::markerCentre(seen, design()), QPoint(-1, -1));
        QCOMPARE(focusName(), QString("board"));
    }

    void spaceClicksTheTopmostControlAtThePoint_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("reached");
        QTest::newRow("Space at once: at the start, the board's own") << "Space" << QStringList{};
        QTest::newRow("Space at once, then an arrow") << "Space Left Space" << QStringList{"left"};
        QTest::newRow("left") << "Left Space" << QStringList{"left"};
        QTest::newRow("right") << "Up Right Space" << QStringList{"right"};
        QTest::newRow("where they meet: right, listed first")
            << "Up Shift+Left Space" << QStringList{"right"};
        QTest::newRow("the row below right: left") << "Shift+Left Space" << QStringList{"left"};
        QTest::newRow("a label without handler") << "Right*7 Down*5 Space" << QStringList{};
        QTest::newRow("the box itself") << "Right Down Space" << QStringList{};
        QTest::newRow("two presses, two clicks")
            << "Left Space Space" << QStringList{"left", "left"};
        // Shift still held from fine steps.
        QTest::newRow("Shift+Space as Space")
            << "Left Shift+Space Shift+Up Shift+Space" << QStringList{"left", "left"};
        QTest::newRow("Ctrl+Space is no click") << "Left Ctrl+Space" << QStringList{};
    }
    void spaceClicksTheTopmostControlAtThePoint() {
        QFETCH(QString, keys);
        QFETCH(QStringList, reached);
        QCOMPARE(type(keys), reached);
        QCOMPARE(focusName(), QString("board"));
        QCOMPARE(run->errors.size(), 0);
    }

    // The same click the mouse would give: a box shown over the board takes it.
    void aBoxOverThePointTakesTheClick() {
        type("Left");
        f().control<PictureBox>("cover").setVisible(true);
        QCOMPARE(type("Space"), QStringList());
        f().control<PictureBox>("cover").setVisible(false);
        QCOMPARE(type("Space"), QStringList{"left"});
    }

    void aHeldSpaceClicksOnce_data() {
        QTest::addColumn<int>("how");     // support::Repeats
        QTest::addColumn<int>("repeats"); // of each time it is held
        QTest::addColumn<int>("times");   // it is held
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QStringList>("reached");
        using support::Repeats;
        const QStringList once{"left"}, twice{"left", "left"};
        QTest::newRow("its repeats flagged") << int(Repeats::Flagged) << 20 << 1 << false << once;
        QTest::newRow("a busy machine: plain releases and presses")
            << int(Repeats::Unflagged) << 20 << 1 << false << once;
        QTest::newRow("a busy machine, through a screen reader's bridge")
            << int(Repeats::UnflaggedUntimed) << 20 << 1 << false << once;
        QTest::newRow("Shift+Space held") << int(Repeats::Unflagged) << 20 << 1 << true << once;
        QTest::newRow("held twice: twice")
            << int(Repeats::UnflaggedUntimed) << 20 << 2 << false << twice;
        QTest::newRow("quick presses on a busy machine: each")
            << int(Repeats::UnflaggedUntimed) << 0 << 2 << false << twice;
    }
    // As a held mouse button clicks once, however the repeats come.
    void aHeldSpaceClicksOnce() {
        QFETCH(int, how);
        QFETCH(int, repeats);
        QFETCH(int, times);
        QFETCH(bool, shift);
        QFETCH(QStringList, reached);
        type("Left");
        log().clear();
        for (int k = 0; k < times; ++k)
            support::holdKey(window, Qt::Key_Space, repeats, support::Repeats(how),
                             shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(log(), reached);
        QCOMPARE(type("Space"), QStringList{"left"});
    }

    // Held, an arrow goes on moving at each repeat, however they come.
    void aHeldArrowMovesAtEachRepeat_data() {
        QTest::addColumn<int>("how");
        using support::Repeats;
        QTest::newRow("its repeats flagged") << int(Repeats::Flagged);
        QTest::newRow("a busy machine") << int(Repeats::Unflagged);
        QTest::newRow("through a screen reader's bridge") << int(Repeats::UnflaggedUntimed);
    }
    void aHeldArrowMovesAtEachRepeat() {
        QFETCH(int, how);
        support::holdKey(window, Qt::Key_Left, 3, support::Repeats(how));
        QCOMPARE(marker(), QPoint(30, 40));
    }

    void otherKeysKeepTheirMeaning_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Enter: the default button") << "Down Enter" << QStringList{"ok"} << "board";
        QTest::newRow("Alt+A: its button") << "Down Alt+A" << QStringList{"other"} << "other";
        QTest::newRow("Tab") << "Down Tab" << QStringList{} << "ok";
        QTest::newRow("Shift+Tab") << "Down Shift+Backtab" << QStringList{} << "plain";
        QTest::newRow("Space on a button") << "Down Tab Space" << QStringList{"ok"} << "ok";
        QTest::newRow("arrows on a box without a point")
            << "Shift+Backtab Down Space" << QStringList{} << "plain";
    }
    void otherKeysKeepTheirMeaning() {
        QFETCH(QString, keys);
        QFETCH(QStringList, reached);
        QFETCH(QString, focus);
        QCOMPARE(type(keys), reached);
        QCOMPARE(focusName(), focus);
    }

    void theMenusKeepTheirKeys() {
        type("Down");
        QVERIFY(support::typeMenuItem(window, 'f', 'q'));
        QCOMPARE(log(), QStringList{"mnuquit"});
    }

    // A click with the mouse on a control inside the box, or on its border,
    // leaves the focus where it was, on a button as on the box.
    void aMouseClickInsideTheBoxLeavesTheFocus() {
        window->findChild<QWidget*>("other")->setFocus(Qt::OtherFocusReason);
        log().clear();
        support::clickAt(window, fixture::at(window, 10, 10, "board"));
        QCOMPARE(log(), QStringList{"left"});
        support::clickAt(window, fixture::at(window, 11, 11)); // the border
        support::clickAt(window, fixture::at(window, 70, 50, "board"));
        QCOMPARE(focusName(), QString("other"));
        QCOMPARE(type("Space"), QStringList{"other"});
    }

    void aMouseClickPutsThePointThere_data() {
        QTest::addColumn<QPoint>("clicked"); // in the board's client area; (-1, -1): the border
        QTest::addColumn<bool>("covered");   // "cover" shown over the board
        QTest::addColumn<QPoint>("point");   // where Right then leaves the cross
        QTest::addColumn<QStringList>("reached"); // by Space there
        QTest::newRow("on a label")
            << QPoint(10, 10) << false << QPoint(15, 10) << QStringList{"left"};
        QTest::newRow("on the box's own part")
            << QPoint(60, 50) << false << QPoint(65, 50) << QStringList{};
        QTest::newRow("its last pixel")
            << QPoint(99, 79) << false << QPoint(99, 79) << QStringList{};
        QTest::newRow("on the border: where it was")
            << QPoint(-1, -1) << false << QPoint(55, 45) << QStringList{};
        QTest::newRow("on a box over it: where it was")
            << QPoint(10, 10) << true << QPoint(55, 45) << QStringList{};
    }
    // So that the keys go on from the last sugar; it shows the cross where
    // the cross already showed.
    void aMouseClickPutsThePointThere() {
        QFETCH(QPoint, clicked);
        QFETCH(bool, covered);
        QFETCH(QPoint, point);
        QFETCH(QStringList, reached);
        type("Down");
        f().control<PictureBox>("cover").setVisible(covered);
        support::clickAt(window, clicked == QPoint(-1, -1)
                                     ? fixture::at(window, 11, 11)
                                     : fixture::at(window, clicked.x(), clicked.y(), "board"));
        f().control<PictureBox>("cover").setVisible(false);
        QCOMPARE(focusName(), QString("board"));
        type("Right");
        QCOMPARE(marker(), point);
        QCOMPARE(type("Space"), reached);
    }

    // Each load starts afresh: no cross, the point at its start.
    void aLoadStartsThePointAgain() {
        type("Left*4 Up");
        f().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = fixture::showActive(*run, play);
        QVERIFY(window);
        QCOMPARE(marker(), QPoint(-1, -1));
        QCOMPARE(type("Space"), QStringList());
        type("Down");
        QCOMPARE(marker(), QPoint(50, 45));
    }
};

QTEST_MAIN(KeyboardPointTest)
#include "tst_keyboardpoint.moc"
