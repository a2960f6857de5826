// SPDX-License-Identifier: GPL-3.0-or-later
// Stacking and click routing, sent through the top-level window as a user's
// clicks are: the topmost visible control under the pointer takes the click,
// whether it has a handler or not, and no other does.
#include "fixture.h"

#include <QtTest>

using namespace runtime;
using fixture::act;
using fixture::at;
using fixture::fromPixels;
using fixture::log;

namespace {

// Topmost first. In pixels of the client area (300 x 200):
//   lid      10..40   x 140..160   over the box and its child glass
//   hidden  120..140  x  10..50    hidden, over C
//   A        10..70   x  10..50    opaque, handler
//   B        50..110  x  10..50    transparent, no handler
//   C        90..150  x  10..50    opaque, handler
//   veil    160..200  x  10..40    transparent, no handler, over btn
//   btn     160..240  x  10..40    command button, handler
//   box      10..130  x  80..160   picture box; client area 12..128 x 82..158
//     inner   client 0..50 x 0..30,  handler
//     glass   client 0..60 x 40..70, transparent, text "g", handler
//     edge    client 100..160 x 40..60: past the client area's right side
//   under   125..200  x  80..160   behind the box, handler
std::vector<Binding> stackBindings();
const WindowDef stack{
    .name = "stack",
    .title = "Piles",
    .clientWidth = 300 * 15,
    .clientHeight = 200 * 15,
    .left = 100 * 15,
    .top = 100 * 15,
    .controls =
        {
            {.name = "lid",
             .kind = Kind::Label,
             .rect = fromPixels(10, 140, 30, 20),
             .text = "lid"},
            {.name = "hidden",
             .kind = Kind::Label,
             .rect = fromPixels(120, 10, 20, 40),
             .text = "h",
             .visible = false},
            {.name = "A", .kind = Kind::Label, .rect = fromPixels(10, 10, 60, 40), .text = "A"},
            {.name = "B",
             .kind = Kind::Label,
             .rect = fromPixels(50, 10, 60, 40),
             .text = "B",
             .background = Background::Transparent},
            {.name = "C", .kind = Kind::Label, .rect = fromPixels(90, 10, 60, 40), .text = "C"},
            {.name = "veil",
             .kind = Kind::Label,
             .rect = fromPixels(160, 10, 40, 30),
             .background = Background::Transparent},
            {.name = "btn",
             .kind = Kind::CommandButton,
             .rect = fromPixels(160, 10, 80, 30),
             .text = "Btn"},
            {.name = "box", .kind = Kind::PictureBox, .rect = fromPixels(10, 80, 120, 80)},
            {.name = "inner",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 50, 30),
             .text = "inner",
             .container = "box"},
            {.name = "glass",
             .kind = Kind::Label,
             .rect = fromPixels(0, 40, 60, 30),
             .text = "g",
             .container = "box",
             .background = Background::Transparent},
            {.name = "edge",
             .kind = Kind::Label,
             .rect = fromPixels(100, 40, 60, 20),
             .text = "edge",
             .container = "box"},
            {.name = "under",
             .kind = Kind::Label,
             .rect = fromPixels(125, 80, 75, 80),
             .text = "under"},
        },
    .bindings = stackBindings,
};
std::vector<Binding> stackBindings() {
    std::vector<Binding> b;
    for (const char* name : {"lid", "hidden", "A", "C", "btn", "inner", "glass", "edge", "under"})
        b.push_back({name, Event::Click, act(QString::fromUtf8(name))});
    return b;
}

} // namespace

class Clicks : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;
    QWidget* window = nullptr;

    // The controls that a click at p (client-area pixels) reached.
    QStringList clickAt(QPoint p, const QString& container = {}) {
        log().clear();
        support::clickAt(window, at(window, p.x(), p.y(), container));
        return log();
    }

private slots:
    void init() {
        run = std::make_unique<fixture::Run>();
        Form& f = run->form(stack);
        f.load();
        f.show();
        window = fixture::shown("stack");
        QVERIFY(window);
    }
    void cleanup() {
        run.reset();
        window = nullptr;
    }

    void topmostSiblingTakesTheClick_data() {
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QStringList>("reached");
        QTest::newRow("A alone") << QPoint(20, 30) << QStringList{"A"};
        QTest::newRow("A over B") << QPoint(60, 30) << QStringList{"A"};
        QTest::newRow("B alone, no handler") << QPoint(80, 30) << QStringList{};
        QTest::newRow("B over C: C gets nothing") << QPoint(100, 30) << QStringList{};
        QTest::newRow("C alone") << QPoint(115, 30) << QStringList{"C"};
        QTest::newRow("hidden over C: C") << QPoint(130, 30) << QStringList{"C"};
        QTest::newRow("veil over btn: btn gets nothing") << QPoint(180, 25) << QStringList{};
        QTest::newRow("btn beside the veil") << QPoint(220, 25) << QStringList{"btn"};
        QTest::newRow("lid over the box's child") << QPoint(30, 150) << QStringList{"lid"};
        QTest::newRow("box's child") << QPoint(50, 150) << QStringList{"glass"};
        QTest::newRow("box over under") << QPoint(126, 100) << QStringList{};
        QTest::newRow("under beside the box") << QPoint(160, 100) << QStringList{"under"};
        QTest::newRow("nothing there") << QPoint(280, 190) << QStringList{};
    }
    void topmostSiblingTakesTheClick() {
        QFETCH(QPoint, where);
        QFETCH(QStringList, reached);
        QCOMPARE(clickAt(where), reached);
    }

    void hiddenControlTakesNoClick() {
        Form& f = run->form(stack);
        QCOMPARE(clickAt({130, 30}), QStringList{"C"});
        f.control<Label>("hidden").setVisible(true);
        QCOMPARE(clickAt({130, 30}), QStringList{"hidden"});
        f.control<Label>("hidden").setVisible(false);
        QCOMPARE(clickAt({130, 30}), QStringList{"C"});
        // A hidden label with no handler lets the click through as well.
        f.control<Label>("B").setVisible(false);
        QCOMPARE(clickAt({100, 30}), QStringList{"C"});
        QCOMPARE(clickAt({80, 30}), QStringList{});
    }

    void hiddenButtonTakesNoClick() {
        Form& f = run->form(stack);
        f.control<CommandButton>("btn").setVisible(false);
        QCOMPARE(clickAt({220, 25}), QStringList{});
        f.control<CommandButton>("btn").setVisible(true);
        QCOMPARE(clickAt({220, 25}), QStringList{"btn"});
    }

    void hiddenBoxTakesNoClickNorDoItsChildren() {
        Form& f = run->form(stack);
        f.control<PictureBox>("box").setVisible(false);
        QCOMPARE(clickAt({126, 100}), QStringList{"under"});
        QCOMPARE(clickAt({20, 90}), QStringList{});
        f.control<PictureBox>("box").setVisible(true);
        QCOMPARE(clickAt({20, 90}), QStringList{"inner"});
    }

    void transparentLabelTakesClicksOverItsWholeRectangle_data() {
        QTest::addColumn<QPoint>("where");
        // glass: client area of the box, 0..60 x 40..70; its text "g" at the top-left.
        QTest::newRow("on its text") << QPoint(2, 42);
        QTest::newRow("top right") << QPoint(59, 40);
        QTest::newRow("bottom left") << QPoint(0, 69);
        QTest::newRow("bottom right") << QPoint(59, 69);
        QTest::newRow("middle") << QPoint(30, 55);
    }
    void transparentLabelTakesClicksOverItsWholeRectangle() {
        QFETCH(QPoint, where);
        // "lid" covers the bottom-left corner in the window: leave it out of the way.
        run->form(stack).control<Label>("lid").setVisible(false);
        QCOMPARE(clickAt(where, "box"), QStringList{"glass"});
    }

    void transparentLabelEndsAtItsRectangle() {
        run->form(stack).control<Label>("lid").setVisible(false);
        // Just right of glass, inside the box's client area: the box, not glass.
        QCOMPARE(clickAt({60, 55}, "box"), QStringList{});
        // Just below: the box's client area still.
        QCOMPARE(clickAt({30, 70}, "box"), QStringList{});
    }

    void childrenAreClippedToTheBoxClientArea() {
        QWidget* box = window->findChild<QWidget*>("box");
        QVERIFY(box);
        // edge spans client x 100..160; the client area is 116 wide, so the
        // window pixels 112..127 of edge are inside, the rest is clipped.
        QCOMPARE(clickAt({110, 50}, "box"), QStringList{"edge"});
        QCOMPARE(clickAt({115, 50}, "box"), QStringList{"edge"});
        // The box's right border (window x 128 and 129) belongs to the box.
        const QPoint border = box->mapTo(window, QPoint(box->width() - 1, 50));
        const QPoint border2 = box->mapTo(window, QPoint(box->width() - 2, 50));
        log().clear();
        support::clickAt(window, border);
        support::clickAt(window, border2);
        QCOMPARE(log(), QStringList{});
        // Beyond the box, inside edge's own rectangle: under, which lies there.
        QCOMPARE(clickAt({120, 50}, "box"), QStringList{"under"});
        // The box's top-left border reaches none of its children.
        log().clear();
        support::clickAt(window, box->mapTo(window, QPoint(0, 0)));
        support::clickAt(window, box->mapTo(window, QPoint(1, 1)));
        QCOMPARE(log(), QStringList{});
        // And inside, at the client area's corner, the child placed there.
        QCOMPARE(clickAt({0, 0}, "box"), QStringList{"inner"});
    }

    void childIsDrawnClippedToo() {
        // What the user sees agrees with what takes the click: edge's pixels
        // stop at the client area, and the border is drawn over nothing of it.
        QWidget* edge = window->findChild<QWidget*>("edge");
        QWidget* box = window->findChild<QWidget*>("box");
        QVERIFY(edge && box);
        const QRect visible = edge->visibleRegion().boundingRect();
        QCOMPARE(visible.width(), 16);
        QCOMPARE(edge->mapTo(box, visible.topRight()).x(), box->width() - 3);
    }

    void pressOnOneLabelReleaseOnAnother() {
        QWindow* handle = window->windowHandle();
        log().clear();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at(window, 20, 30));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at(window, 115, 30));
        QCOMPARE(log(), QStringList{});
        // The other way round as well.
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at(window, 115, 30));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at(window, 20, 30));
        QCOMPARE(log(), QStringList{});
        // Out of the label and back onto it before the release: a click.
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at(window, 20, 30));
        QTest::mouseMove(handle, at(window, 115, 30));
        QTest::mouseMove(handle, at(window, 25, 30));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at(window, 25, 30));
        QCOMPARE(log(), QStringList{"A"});
        // And the next plain click still works.
        QCOMPARE(clickAt({115, 30}), QStringList{"C"});
    }

    void pressOnButtonReleaseElsewhere() {
        QWindow* handle = window->windowHandle();
        log().clear();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at(window, 220, 25));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at(window, 115, 30));
        QCOMPARE(log(), QStringList{});
    }

    void otherButtonsMakeNoClick() {
        log().clear();
        support::clickAt(window, at(window, 20, 30), Qt::RightButton);
        support::clickAt(window, at(window, 20, 30), Qt::MiddleButton);
        support::clickAt(window, at(window, 220, 25), Qt::RightButton);
        QCOMPARE(log(), QStringList{});
    }

    void doubleClickIsTwoClicks() {
        // Each press and release over the same control is one click, the
        // second press of a double click included.
        log().clear();
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           at(window, 20, 30));
        QCOMPARE(log(), (QStringList{"A", "A"}));
        log().clear();
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           at(window, 220, 25));
        QCOMPARE(log(), (QStringList{"btn", "btn"}));
    }

    void clickOnTheFrameOrNothingDoesNothing() {
        log().clear();
        // The frame and the title bar lie outside the window's client geometry.
        support::clickAt(window, QPoint(-1, -1));
        support::clickAt(window, QPoint(-2, 50));
        support::clickAt(window, QPoint(window->width() + 1, 10));
        support::clickAt(window, QPoint(50, window->height() + 1));
        // The window's own background.
        support::clickAt(window, at(window, 250, 150));
        support::clickAt(window, at(window, 5, 5));
        QCOMPARE(log(), QStringList{});
        QVERIFY(!run->program->ended());
        QCOMPARE(clickAt({20, 30}), QStringList{"A"});
    }

    void clickOnAHiddenWindowDoesNothing() {
        Form& f = run->form(stack);
        f.hide();
        QVERIFY(!window->isVisible());
        log().clear();
        support::clickAt(window, at(window, 20, 30));
        support::clickAt(window, at(window, 220, 25));
        QCOMPARE(log(), QStringList{});
        f.show();
        QVERIFY(fixture::shown("stack"));
        QCOMPARE(clickAt({20, 30}), QStringList{"A"});
    }
};

QTEST_MAIN(Clicks)
#include "tst_clicks.moc"
