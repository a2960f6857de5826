// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on a real X server with a real window manager, driven by
// real input and read back from the screen.
#include "child.h"
#include "programwindows.h"
#include "screen.h"
#include "xsession.h"
#include "xwindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace display;

namespace {

// Client areas below the menu bar, in pixels.
constexpr int solutionClientHeight = 418;
constexpr int mainClientHeight = 417;
// Where the pictures start inside a game window's client area: inside the
// 2-pixel border of their boxes.
const QPoint tongueInClient(56 + 2, 8 + 2);
const QPoint solutionInClient(272 + 2, 8 + 2);
const QPoint facesInSolution(96 + 2, 280 + 2);

// (s - w) / 2 to the nearest whole number, a half to the even neighbour.
long long centred(long long s, long long w) {
    return static_cast<long long>(std::nearbyint((s - w) / 2.0));
}

// Where the window's client area (menu bar excluded) begins on the screen.
QPoint clientOrigin(const XWindow& w, int clientHeight) {
    return w.client.topLeft() + QPoint(0, w.client.height() - clientHeight);
}

// Every opaque pixel of the picture at its place in the screen grab, and the
// transparent ones showing the given background; a message if not.
QString differences(const QImage& picture, const QImage& screen, QPoint at,
                    const QColor& background = {}) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor want =
                qAlpha(picture.pixel(x, y)) == 255 ? QColor(picture.pixel(x, y)) : background;
            if (!want.isValid())
                continue;
            const QColor got = screen.pixelColor(at + QPoint(x, y));
            if (got.rgb() != want.rgb())
                return QStringLiteral("pixel (%1, %2): %3 on the screen, %4 in the picture")
                    .arg(x)
                    .arg(y)
                    .arg(got.name(), want.name());
        }
    return {};
}

// The same against the screen as it is now.
QString differences(const QImage& picture, QPoint at, const QColor& background = {}) {
    return differences(picture, grab(QRect(at, picture.size())), QPoint(0, 0), background);
}

} // namespace

class Desktop : public QObject {
    Q_OBJECT

public:
    explicit Desktop(const XSession& x) : x(x) {}

private:
    const XSession& x;
    std::unique_ptr<Child> program;

    // The program started as a menu entry starts it, and its first window.
    std::optional<XWindow> start(const QProcessEnvironment& environment) {
        program =
            std::make_unique<Child>(QStringLiteral(PAPILOU_PROGRAM), QStringList{}, environment);
        if (!program->running())
            return std::nullopt;
        return keysToWindow(x, program->pid(), {}, solutionTitle);
    }
    std::optional<XWindow> start() { return start(x.environment()); }

    // The solution window and the help window as drawn, menu bar included.
    QList<QImage> looks(const QProcessEnvironment& environment) {
        QList<QImage> drawn;
        auto w = start(environment);
        if (w)
            drawn << grab(w->client);
        if (w)
            w = keysToWindow(x, program->pid(), {"alt+question", "a"}, helpTitle);
        if (w)
            drawn << grab(w->client);
        return drawn;
    }

    QPoint tongueOnScreen(const XWindow& w, int clientHeight) const {
        return clientOrigin(w, clientHeight) + tongueInClient;
    }

private slots:
    void cleanup() { program.reset(); }

    void startsAtTheCornerWithTheTongueAndItsSolution() {
        const auto w = start();
        QVERIFY2(w, "no solution window on the screen");
        QCOMPARE(w->title, solutionTitle);
        QCOMPARE(w->outer().topLeft(), QPoint(0, 0));
        const QPoint client = clientOrigin(*w, solutionClientHeight);
        // Read by ImageMagick, not through Qt.
        const QImage screen = grabWhole(x);
        QCOMPARE(screen.size(), screenPx);
        const QString tongue = differences(art("langue.bmp"), screen, client + tongueInClient);
        QVERIFY2(tongue.isEmpty(), qPrintable(tongue));
        const QString solution = differences(art("sucre.bmp"), screen, client + solutionInClient);
        QVERIFY2(solution.isEmpty(), qPrintable(solution));
    }

    void aClickOnTheTongueGetsTheAnswerOfItsZone_data() {
        QTest::addColumn<QPoint>("at"); // a pixel of the tongue picture
        QTest::addColumn<QString>("face");
        QTest::newRow("the tip, Label15: a hit") << QPoint(75, 171) << "content.gif";
        QTest::newRow("the word, Label1: a miss") << QPoint(60, 120) << "pascontent.gif";
        QTest::newRow("the yellow arm in Label2: a miss") << QPoint(121, 156) << "pascontent.gif";
    }
    void aClickOnTheTongueGetsTheAnswerOfItsZone() {
        QFETCH(QPoint, at);
        QFETCH(QString, face);
        const auto w = start();
        QVERIFY(w);
        const QPoint client = clientOrigin(*w, solutionClientHeight);
        const QColor buttonFace = pixel(client + QPoint(2, 2));
        click(x, client + tongueInClient + at);
        QString last;
        // The face is up once it shows on the screen; the blink of a hit
        // comes and goes over the tongue meanwhile.
        const bool shown = waitUntil([&] {
            last = differences(art(qPrintable(face)), client + facesInSolution, buttonFace);
            return last.isEmpty();
        });
        QVERIFY2(shown, qPrintable(last));
        // The blink over, the tongue is itself again.
        QVERIFY(waitUntil(
            [&] { return differences(art("langue.bmp"), client + tongueInClient).isEmpty(); }));
    }

    void theTongueStaysPutBetweenTheGameWindows() {
        const auto solution = start();
        QVERIFY(solution);
        const auto main = keysToWindow(x, program->pid(), {"alt+c"}, mainTitle);
        QVERIFY2(main, "Alt+C did not open the main window");
        // Centred as the main window computes it, with the real frame.
        const QSize outer = main->outer().size();
        const long long left =
            centred(screenPx.width() * twipsPerPixel, outer.width() * twipsPerPixel);
        const long long top =
            centred(screenPx.height() * twipsPerPixel, outer.height() * twipsPerPixel);
        QCOMPARE(main->outer().topLeft(), QPoint(int(std::lround(left / double(twipsPerPixel))),
                                                 int(std::lround(top / double(twipsPerPixel)))));
        const QPoint tongue = tongueOnScreen(*main, mainClientHeight);
        QString diff = differences(art("langue.bmp"), tongue);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        const auto back = keysToWindow(x, program->pid(), {"alt+a"}, solutionTitle);
        QVERIFY2(back, "Alt+A did not open the solution window");
        QCOMPARE(back->outer().topLeft(), main->outer().topLeft());
        QCOMPARE(tongueOnScreen(*back, solutionClientHeight), tongue);
        diff = differences(art("langue.bmp"), tongue);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void helpAndAboutOpenCentredFromTheMenuAndLeadBack_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("A propos") << "p" << aboutTitle;
        QTest::newRow("Aide") << "a" << helpTitle;
    }
    void helpAndAboutOpenCentredFromTheMenuAndLeadBack() {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QVERIFY(start());
        const auto w = keysToWindow(x, program->pid(), {"alt+question", item}, title);
        QVERIFY2(w, "the menu did not open the window");
        const QSize outer = w->outer().size();
        // Centred to the half twip: within a pixel.
        const double left = (screenPx.width() - outer.width()) / 2.0;
        const double top = (screenPx.height() - outer.height()) / 2.0;
        QVERIFY2(std::abs(w->outer().left() - left) <= 1 && std::abs(w->outer().top() - top) <= 1,
                 qPrintable(QStringLiteral("at (%1, %2), centre (%3, %4)")
                                .arg(w->outer().left())
                                .arg(w->outer().top())
                                .arg(left)
                                .arg(top)));
        QVERIFY2(keysToWindow(x, program->pid(), {"Return"}, mainTitle),
                 "Enter did not lead back to the main window");
    }

    void aCloseRequestEndsTheProgram_data() {
        QTest::addColumn<QStringList>("keys"); // from the solution window
        QTest::addColumn<QString>("title");
        QTest::newRow("solution window") << QStringList{} << solutionTitle;
        QTest::newRow("main window") << QStringList{"alt+c"} << mainTitle;
        QTest::newRow("help window") << QStringList{"alt+question", "a"} << helpTitle;
        QTest::newRow("about window") << QStringList{"alt+question", "p"} << aboutTitle;
    }
    void aCloseRequestEndsTheProgram() {
        QFETCH(QStringList, keys);
        QFETCH(QString, title);
        auto w = start();
        QVERIFY(w);
        if (!keys.isEmpty())
            w = keysToWindow(x, program->pid(), keys, title);
        QVERIFY(w);
        closeByWindowManager(x, *w);
        QVERIFY2(program->waitForEnd(10000), "the program did not end");
        QVERIFY(program->exitedNormally());
        QCOMPARE(program->exitCode(), 0);
    }

    void quitterEndsAtOnce() {
        QVERIFY(start());
        typeKeys(x, {"alt+f", "q"});
        QVERIFY2(program->waitForEnd(10000), "the program did not end");
        QVERIFY(program->exitedNormally());
        QCOMPARE(program->exitCode(), 0);
    }

    // On a GNOME desktop Qt would load GTK for a theme that the program has
    // no use for: the program loads none, and looks the same with or without
    // the desktop (style, palette and fonts as drawn).
    void theLookIsTheSameOnAGnomeDesktop() {
        const QString gtkTheme = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                 QStringLiteral("/platformthemes/libqgtk3.so");
        QVERIFY2(QFile::exists(gtkTheme), "the GTK 3 platform theme of Qt is not installed");
        const QList<QImage> plain = looks(x.environment());
        QCOMPARE(plain.size(), 2);
        QProcessEnvironment gnome = x.environment();
        gnome.insert("XDG_CURRENT_DESKTOP", "GNOME");
        const QList<QImage> onGnome = looks(gnome);
        QCOMPARE(onGnome.size(), 2);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program->pid()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("libgtk-3"), "GTK is loaded");
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(onGnome[k].size(), plain[k].size());
            const QString diff = differences(plain[k], onGnome[k], QPoint(0, 0));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("window %1: ").arg(k + 1) + diff));
        }
    }

    // Where the tongue stays, the old window leaves the screen only once the
    // new one is there: the desktop never shows through.
    void noFlashOfTheDesktopBetweenTheGameWindows() {
        auto w = start();
        QVERIFY(w);
        w = keysToWindow(x, program->pid(), {"alt+c"}, mainTitle);
        QVERIFY(w);
        const QPoint tongue = tongueOnScreen(*w, mainClientHeight);
        const QImage picture = art("langue.bmp");
        // Red of the body, white of the background, and the middle groove.
        const QList<QPoint> samples = {QPoint(74, 150), QPoint(5, 100), QPoint(100, 60)};
        const QColor desktop = pixel(QPoint(screenPx.width() - 1, screenPx.height() - 1));
        for (const QPoint& p : samples)
            QVERIFY(QColor(picture.pixel(p)) != desktop);
        int grabs = 0;
        for (int k = 0; k < 5; ++k) {
            const bool toSolution = k % 2 == 0;
            Child keys(QStringLiteral("xdotool"), {"key", toSolution ? "alt+a" : "alt+c"},
                       x.environment());
            const QString next = toSolution ? solutionTitle : mainTitle;
            std::optional<XWindow> shown;
            QElapsedTimer since;
            since.start();
            // Sample until the switch is over and a little after.
            while (since.elapsed() < 3000) {
                for (const QPoint& p : samples) {
                    ++grabs;
                    const QColor seen = pixel(tongue + p);
                    QVERIFY2(seen != desktop,
                             qPrintable(QStringLiteral("the desktop at (%1, %2) in switch %3")
                                            .arg(p.x())
                                            .arg(p.y())
                                            .arg(k + 1)));
                }
                if (!keys.running() && since.elapsed() > 300) {
                    shown = waitForWindow(x, program->pid(), next, 100);
                    if (shown)
                        break;
                }
            }
            QVERIFY2(shown, "the switch did not happen");
            activate(x, *shown);
        }
        qInfo("%d samples of the tongue", grabs);
    }
};

int main(int argc, char** argv) {
    XSession x;
    if (!x.serveThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    Desktop test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
