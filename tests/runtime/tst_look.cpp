// SPDX-License-Identifier: GPL-3.0-or-later
// What a window looks like and where it is: BackColor as drawn, Top and Left
// placing the outer frame, Width and Height with frame and menu bar, the
// screen size, fonts.
#include "fixture.h"

#include <QAccessible>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

using namespace runtime;
using fixture::log;

namespace {

using fixture::fromPixels;

// 200 x 100 pixels of client area, designed at (100, 120) on the screen.
std::vector<Binding> paintBindings() {
    return {{"paint", Event::Load, fixture::act("paint.Load")}};
}
const WindowDef paint{
    .name = "paint",
    .title = "Couleurs",
    .clientWidth = 200 * 15,
    .clientHeight = 100 * 15,
    .left = 100 * 15,
    .top = 120 * 15,
    .menus = {fixture::fileMenu},
    .controls =
        {
            {.name = "plain", .kind = Kind::Label, .rect = fromPixels(10, 10, 40, 20)},
            {.name = "sunken",
             .kind = Kind::Label,
             .rect = fromPixels(60, 10, 40, 20),
             .border = Border::Sunken},
            {.name = "glass",
             .kind = Kind::Label,
             .rect = fromPixels(110, 10, 40, 20),
             .background = Background::Transparent},
            {.name = "box", .kind = Kind::PictureBox, .rect = fromPixels(10, 40, 60, 50)},
            {.name = "text",
             .kind = Kind::Label,
             .rect = fromPixels(80, 40, 110, 50),
             .text = "Je ne sens rien, essaye ailleurs.",
             .font = {.family = "Comic Sans MS", .points = 9.75, .bold = true},
             .wordWrap = true},
            {.name = "f1",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 5, 5),
             .font = {.family = "Comic Sans MS", .points = 11.25}},
            {.name = "f2",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 5, 5),
             .font = {.family = "Comic Sans MS", .points = 12}},
            {.name = "f3",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 5, 5),
             .font =
                 {.family = "Comic Sans MS", .points = 14.25, .italic = true, .underline = true}},
            {.name = "f4",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 5, 5),
             .font = {.family = "Comic Sans MS", .points = 20.25}},
            {.name = "btn",
             .kind = Kind::CommandButton,
             .rect = fromPixels(150, 10, 40, 20),
             .text = "&Ok"},
        },
    .bindings = paintBindings,
};

// A window with no menu bar, placed by the window system.
const WindowDef bare{
    .name = "bare",
    .title = "Nu",
    .clientWidth = 120 * 15,
    .clientHeight = 80 * 15,
    .left = 10 * 15,
    .top = 48 * 15,
    .placement = Placement::SystemDefault,
};

// The colour at the middle of a widget as Qt draws it.
QColor drawn(QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class Look : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;

    Form& f() { return run->form(paint); }
    QWidget* shownPaint() {
        f().load();
        f().show();
        return fixture::shown("paint");
    }
    // The margins the platform gives a framed window.
    static QMargins margins(QWidget* w) { return w->windowHandle()->frameMargins(); }

private slots:
    void init() { run = std::make_unique<fixture::Run>(); }
    void cleanup() { run.reset(); }

    // --- BackColor ------------------------------------------------------

    void backColorIsDrawn_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("yellow") << uint(yellow) << QColor(255, 255, 0);
        QTest::newRow("red, lowest byte") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("green") << 0x0000FF00u << QColor(0, 255, 0);
        QTest::newRow("blue, third byte") << 0x00FF0000u << QColor(0, 0, 255);
        QTest::newRow("some grey-blue") << 0x00C08040u << QColor(0x40, 0x80, 0xC0);
        QTest::newRow("black") << 0x00000000u << QColor(0, 0, 0);
    }
    void backColorIsDrawn() {
        QFETCH(uint, color);
        QFETCH(QColor, expected);
        QWidget* w = shownPaint();
        QVERIFY(w);
        for (const char* name : {"plain", "sunken"}) {
            f().control<Label>(name).setBackColor(color);
            QCOMPARE(f().control<Label>(name).backColor(), Color(color));
            QCOMPARE(drawn(w->findChild<QWidget*>(name)), expected);
        }
    }

    void buttonFaceIsThePalettesButtonColour() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QWidget* plain = w->findChild<QWidget*>("plain");
        const QColor face = QApplication::palette().color(QPalette::Button);
        // Every window and control starts in button face...
        QCOMPARE(f().control<Label>("plain").backColor(), buttonFace);
        QCOMPARE(drawn(plain), face);
        QCOMPARE(drawn(support::clientOf(w)), face);
        QCOMPARE(drawn(w->findChild<QWidget*>("box")), face);
        // ...and goes back to it from yellow.
        f().control<Label>("plain").setBackColor(yellow);
        QCOMPARE(drawn(plain), QColor(Qt::yellow));
        f().control<Label>("plain").setBackColor(buttonFace);
        QCOMPARE(drawn(plain), face);
    }

    void transparentLabelDrawsNoBackground() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        f().control<Label>("glass").setBackColor(yellow);
        // What shows through is the client area's button face.
        const QImage window = w->grab().toImage();
        QWidget* glass = w->findChild<QWidget*>("glass");
        const QPoint middle = glass->mapTo(w, glass->rect().center());
        QCOMPARE(window.pixelColor(middle), QApplication::palette().color(QPalette::Button));
    }

    // The style keeps what it draws under keys that include the palette: a
    // window loaded again must draw with the same palette as the last one,
    // or each load adds its buttons to the style's cache until it is full.
    void aWindowLoadedAgainDrawsWithTheSamePalette() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        const qint64 key = w->findChild<QWidget*>("btn")->palette().cacheKey();
        f().unload();
        w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->findChild<QWidget*>("btn")->palette().cacheKey(), key);
        QCOMPARE(w->palette().cacheKey(), key);
        // A label in button face, where every label starts, has no palette of
        // its own, and has none again once back from another colour.
        QCOMPARE(w->findChild<QWidget*>("sunken")->palette().cacheKey(), key);
        f().control<Label>("sunken").setBackColor(yellow);
        f().control<Label>("sunken").setBackColor(buttonFace);
        QCOMPARE(w->findChild<QWidget*>("sunken")->palette().cacheKey(), key);
    }

    void sameValueRepaintsNothing() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QWidget* plain = w->findChild<QWidget*>("plain");
        PaintCounter counter(plain);
        QTest::qWait(20);
        counter.count = 0;
        f().control<Label>("plain").setBackColor(buttonFace);
        QTest::qWait(50);
        QCOMPARE(counter.count, 0);
        f().control<Label>("plain").setBackColor(yellow);
        QTRY_VERIFY(counter.count > 0);
        QTest::qWait(20);
        counter.count = 0;
        f().control<Label>("plain").setBackColor(yellow);
        f().control<Label>("plain").setVisible(true);
        QTest::qWait(50);
        QCOMPARE(counter.count, 0);
    }

    void unknownColourIsAnError() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QVERIFY_THROWS_EXCEPTION(Error, f().control<Label>("plain").setBackColor(0x01000000));
        QVERIFY_THROWS_EXCEPTION(Error, f().control<Label>("plain").setBackColor(0x800000FF));
        // A system colour the windows do not use (the window's text colour).
        QVERIFY_THROWS_EXCEPTION(Error, f().control<Label>("plain").setBackColor(0x80000008));
        // The label keeps the colour it had.
        QCOMPARE(f().control<Label>("plain").backColor(), buttonFace);
    }

    // --- Top, Left, Width, Height ----------------------------------------

    void designPositionPlacesTheClientArea() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(support::clientOf(w)->mapToGlobal(QPoint(0, 0)), QPoint(100, 120));
    }

    void topAndLeftBeforeTheFirstShowWin() {
        script_load([this] {
            f().setLeft(3000.0f);
            f().setTop(4500.0f);
            QCOMPARE(f().left(), 3000.0f);
            QCOMPARE(f().top(), 4500.0f);
        });
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(200, 300));
        QCOMPARE(f().left(), 3000.0f);
        QCOMPARE(f().top(), 4500.0f);
    }

    void topAloneKeepsTheDesignLeft() {
        script_load([this] { f().setTop(0.0f); });
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->frameGeometry().top(), 0);
        QCOMPARE(support::clientOf(w)->mapToGlobal(QPoint(0, 0)).x(), 100);
    }

    void topLeftZeroPutsTheFrameInTheCorner() {
        script_load([this] {
            f().setTop(0.0f);
            f().setLeft(0.0f);
        });
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(w->geometry().topLeft(), QPoint(margins(w).left(), margins(w).top()));
    }

    void negativeTopAndLeftAreNotClamped() {
        // A screen smaller than the window: the frame goes partly off screen.
        script_load([this] {
            f().setLeft(-1500.0f);
            f().setTop(-750.0f);
        });
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(-100, -50));
        QCOMPARE(f().left(), -1500.0f);
        QCOMPARE(f().top(), -750.0f);
    }

    void topAndLeftAfterShowMoveTheFrame() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        f().setLeft(750.0f);
        f().setTop(1500.0f);
        QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(50, 100));
        QCOMPARE(f().left(), 750.0f);
        QCOMPARE(f().top(), 1500.0f);
        // A half twip is kept as given and placed at the nearest pixel.
        f().setLeft(7.5f * 15);
        QCOMPARE(f().left(), 112.5f);
        QTRY_COMPARE(w->frameGeometry().left(), 8);
    }

    void widthAndHeightIncludeFrameAndMenuBar() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QTRY_VERIFY(!margins(w).isNull()); // the offscreen config frames windows
        const QMargins m = margins(w);
        const int menu = w->findChild<QMenuBar*>()->height();
        QVERIFY(menu > 0);
        QCOMPARE(f().width(), w->frameGeometry().width() * 15);
        QCOMPARE(f().height(), w->frameGeometry().height() * 15);
        QCOMPARE(f().width(), (200 + m.left() + m.right()) * 15);
        QCOMPARE(f().height(), (100 + menu + m.top() + m.bottom()) * 15);
    }

    void widthAndHeightWithoutAMenuBar() {
        Form& b = run->form(bare);
        b.load();
        b.show();
        QWidget* w = fixture::shown("bare");
        QVERIFY(w);
        const QMargins m = margins(w);
        QCOMPARE(b.width(), (120 + m.left() + m.right()) * 15);
        QCOMPARE(b.height(), (80 + m.top() + m.bottom()) * 15);
        QCOMPARE(b.height(), w->frameGeometry().height() * 15);
    }

    void widthAndHeightBeforeTheFirstShow() {
        // No window framed yet: the runtime's stated default, 4 pixels left,
        // right and bottom, 24 on top.
        f().load();
        QWidget* w = support::shownWindow("paint");
        QVERIFY(!w);
        const int menu = 0 + f().height() / 15 - 100 - 28;
        QVERIFY(menu > 0);
        QCOMPARE(f().width(), (200 + 8) * 15);
        // Once a window has been framed, its margins are used from then on,
        // by every window, shown or not.
        f().show();
        w = fixture::shown("paint");
        QVERIFY(w);
        const QMargins m = margins(w);
        QCOMPARE(f().width(), (200 + m.left() + m.right()) * 15);
        Form& b = run->form(bare);
        b.load();
        QCOMPARE(b.width(), (120 + m.left() + m.right()) * 15);
        QCOMPARE(b.height(), (80 + m.top() + m.bottom()) * 15);
    }

    void centredWindowIsCentredOnTheScreen() {
        // What the program does with these values: (screen - outer) / 2.
        QWidget* w = shownPaint();
        QVERIFY(w);
        const float left = (ScreenWidth() - f().width()) / 2.0f;
        const float top = (ScreenHeight() - f().height()) / 2.0f;
        f().setTop(top);
        f().setLeft(left);
        const QRect frame = w->frameGeometry();
        QTRY_COMPARE(w->frameGeometry().topLeft(),
                     QPoint(int(std::lround(left / 15)), int(std::lround(top / 15))));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(std::abs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(std::abs(frame.center().y() - screen.center().y()) <= 1);
    }

    // --- The screen -----------------------------------------------------

    void screenSize() {
        QCOMPARE(ScreenWidth(), 1280 * 15);
        QCOMPARE(ScreenHeight(), 1024 * 15);
        QCOMPARE(run->program->screenWidth(), 19200);
        QCOMPARE(run->program->screenHeight(), 15360);
    }

    void screenSizeOverride() {
        runtime::testing::setScreenSize(*run->program, 800, 600);
        QCOMPARE(ScreenWidth(), 12000);
        QCOMPARE(ScreenHeight(), 9000);
        runtime::testing::setScreenSize(*run->program, 5000, 4400);
        QCOMPARE(ScreenWidth(), 75000);
        QCOMPARE(ScreenHeight(), 66000);
    }

    // --- Fonts ----------------------------------------------------------

    void comicSansResolvesToASubstitute() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QWidget* text = w->findChild<QWidget*>("text");
        const QFontInfo info(text->font());
        QVERIFY(!info.family().isEmpty());
        if (!QFontDatabase::hasFamily("Comic Sans MS")) {
            QVERIFY2(info.family() != "Comic Sans MS", qPrintable(info.family()));
            if (QFontDatabase::hasFamily("Comic Neue"))
                QCOMPARE(info.family(), QString("Comic Neue"));
        }
        QVERIFY(info.bold());
        QVERIFY(!info.italic());
    }

    // Read by the runtime as the PNG files they are, the menu bar's
    // extension icon holds the style's own pictures, each at its own size
    // (the newer style declares them square, though they are wider than
    // high, and at a square size its Qt may scale another one of them).
    void theMenuBarsExtensionIconIsTheStylesOwn() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        const QIcon own = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        const QIcon made =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!own.availableSizes().isEmpty());
        QCOMPARE(made.availableSizes().size(), own.availableSizes().size());
        for (const QSize& size : own.availableSizes()) {
            const QImage picture = own.pixmap(size).toImage();
            QVERIFY(!picture.isNull());
            QCOMPARE(made.pixmap(picture.size()).toImage(), picture);
        }
    }

    void pointsAreAppliedAsPixelsAt96Dpi_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        QTest::newRow("9.75 pt") << "text" << 13;
        QTest::newRow("11.25 pt") << "f1" << 15;
        QTest::newRow("12 pt") << "f2" << 16;
        QTest::newRow("14.25 pt") << "f3" << 19;
        QTest::newRow("20.25 pt") << "f4" << 27;
    }
    void pointsAreAppliedAsPixelsAt96Dpi() {
        QFETCH(QString, name);
        QFETCH(int, pixels);
        QWidget* w = shownPaint();
        QVERIFY(w);
        const QFont font = w->findChild<QWidget*>(name)->font();
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
    }

    void fontStyles() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        const QFont f3 = w->findChild<QWidget*>("f3")->font();
        QVERIFY(f3.italic());
        QVERIFY(f3.underline());
        QVERIFY(!f3.bold());
    }

    void buttonsUseTheRuntimesDefaultFont() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->findChild<QWidget*>("btn")->font(), QApplication::font());
        QCOMPARE(w->findChild<QMenuBar*>()->font().family(), QApplication::font().family());
    }

    // --- Pictures -------------------------------------------------------

    void pictureIsDrawnUnscaledAtTheClientAreasCorner() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage picture(10, 8, QImage::Format_RGB888);
        picture.fill(QColor(200, 0, 0));
        picture.setPixelColor(9, 7, QColor(0, 0, 200));
        const QByteArray path = dir.filePath("picture.bmp").toUtf8();
        QVERIFY(picture.save(QString::fromUtf8(path), "BMP"));
        const WindowDef framed =
            fixture::smallWindow("framed", {
                                               {.name = "glass",
                                                .kind = Kind::Label,
                                                .rect = fromPixels(0, 0, 30, 30),
                                                .container = "pic",
                                                .background = Background::Transparent},
                                               {.name = "pic",
                                                .kind = Kind::PictureBox,
                                                .rect = fromPixels(10, 10, 24, 20),
                                                .picture = path.constData()},
                                           });
        Form& form = run->form(framed);
        form.load();
        form.show();
        QWidget* w = fixture::shown("framed");
        QVERIFY(w);
        QWidget* box = w->findChild<QWidget*>("pic");
        const QImage image = box->grab().toImage();
        QCOMPARE(image.size(), QSize(24, 20));
        // The client area starts inside the 2-pixel border.
        QCOMPARE(image.pixelColor(2, 2), QColor(200, 0, 0));
        QCOMPARE(image.pixelColor(2 + 8, 2 + 7), QColor(200, 0, 0));
        QCOMPARE(image.pixelColor(2 + 9, 2 + 6), QColor(200, 0, 0));
        QCOMPARE(image.pixelColor(2 + 9, 2 + 7), QColor(0, 0, 200));
        // Unscaled: the rest of the client area is button face.
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(image.pixelColor(2 + 10, 2), face);
        QCOMPARE(image.pixelColor(2, 2 + 8), face);
        QCOMPARE(image.pixelColor(21, 17), face);
        // The border is drawn, not the picture.
        QVERIFY(image.pixelColor(0, 0) != QColor(200, 0, 0));
        QVERIFY(image.pixelColor(0, 0) != face || image.pixelColor(1, 1) != face);

        run.reset(); // before the definitions go
    }

    // A box whose picture cannot be shown is the runtime's error, naming the
    // picture: a misspelt resource would otherwise leave the box empty.
    void aPictureThatCannotBeShownIsTheRuntimesError_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        QTest::newRow("missing") << "missing.bmp" << QByteArray();
        QTest::newRow("not a picture") << "broken.bmp" << QByteArray("not a picture");
    }
    void aPictureThatCannotBeShownIsTheRuntimesError() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray path = dir.filePath(file).toUtf8();
        if (!content.isEmpty()) {
            QFile f(QString::fromUtf8(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const WindowDef bad = fixture::smallWindow("bad", {{.name = "pic",
                                                            .kind = Kind::PictureBox,
                                                            .rect = fromPixels(0, 0, 20, 20),
                                                            .picture = path.constData()}});
        runtime::testing::start(*run->program, bad);
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors.front().number, int(ErrorCode::BadPicture));
        QVERIFY2(run->errors.front().message.contains(QString::fromUtf8(path)),
                 qPrintable(run->errors.front().message));
        QVERIFY(!run->form(bad).loaded());
        QVERIFY(run->program->ended());
        QCOMPARE(run->program->exitStatus(), 1);
        run.reset(); // before the definition goes
    }

    // Windows up at the same time share a picture's decoded copy, which goes
    // with the last window that shows it: a load after that decodes afresh.
    void aPictureGoesWithTheLastWindowThatShowsIt() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray path = dir.filePath("picture.bmp").toUtf8();
        const auto paint = [&](const QColor& colour) {
            QImage picture(8, 8, QImage::Format_RGB888);
            picture.fill(colour);
            return picture.save(QString::fromUtf8(path), "BMP");
        };
        const auto window = [&](const char* name) {
            return fixture::smallWindow(name, {{.name = "pic",
                                                .kind = Kind::PictureBox,
                                                .rect = fromPixels(0, 0, 20, 20),
                                                .picture = path.constData()}});
        };
        const WindowDef one = window("one");
        const WindowDef two = window("two");
        const auto drawnIn = [&](const WindowDef& def) {
            run->form(def).load();
            run->form(def).show();
            QWidget* w = fixture::shown(def.name);
            return w ? w->findChild<QWidget*>("pic")->grab().toImage().pixelColor(4, 4) : QColor();
        };
        QVERIFY(paint(Qt::red));
        QCOMPARE(drawnIn(one), QColor(Qt::red));
        QVERIFY(paint(Qt::blue));
        // Decoded once for both.
        QCOMPARE(drawnIn(two), QColor(Qt::red));
        run->form(one).unload();
        run->form(two).unload();
        QCoreApplication::processEvents();
        QCOMPARE(drawnIn(two), QColor(Qt::blue));
        run.reset(); // before the definitions go
    }

    // --- Widgets ----------------------------------------------------------

    void controlsAreRealQtWidgetsOfTheirKind() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QVERIFY(qobject_cast<QLabel*>(w->findChild<QWidget*>("plain")));
        QVERIFY(qobject_cast<QPushButton*>(w->findChild<QWidget*>("btn")));
        QVERIFY(qobject_cast<QFrame*>(w->findChild<QWidget*>("box")));
        QVERIFY(w->findChild<QMenuBar*>());
        QCOMPARE(qobject_cast<QLabel*>(w->findChild<QWidget*>("text"))->text(),
                 QString("Je ne sens rien, essaye ailleurs."));
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(w->findChild<QWidget*>("btn"));
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString("Ok"));
        QAccessibleInterface* text =
            QAccessible::queryAccessibleInterface(w->findChild<QWidget*>("text"));
        QVERIFY(text);
        QCOMPARE(text->role(), QAccessible::StaticText);
        QCOMPARE(text->text(QAccessible::Name), QString("Je ne sens rien, essaye ailleurs."));
    }

    // --- Frame ----------------------------------------------------------

    void frameHasTitleCloseBoxAndNoMinimizeOrMaximize() {
        QWidget* w = shownPaint();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Couleurs"));
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // A fixed frame: its size cannot change.
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }

private:
    void script_load(std::function<void()> step) {
        fixture::script()["paint.Load"] = std::move(step);
    }
};

QTEST_MAIN(Look)
#include "tst_look.moc"
