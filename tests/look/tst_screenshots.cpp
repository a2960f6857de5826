// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshots tool draws the windows as the program shows them: one
// picture of each window at its size, menu bar included and frame left out,
// with the program's pictures where its boxes are; the hit at the moment of
// the answer.
#include "support/definitions.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <iterator>

using namespace runtime;

namespace {

// The pictures the tool draws, each of a window.
const struct {
    // Name of the picture without its extension; shot() appends ".png".
    const char* file;
    // Key into the window definitions, which give the expected size and the boxes. Two pictures
    // may share a window: the hit is checked against the same layout as the plain solution window.
    const char* window;
} shots[] = {
    {"formacceuil", "formacceuil"}, {"formpetite", "formpetite"},       {"Formhelp", "Formhelp"},
    {"formpropos", "formpropos"},   {"formacceuil-hit", "formacceuil"},
};

// The named control's rectangle in pixels, relative to the client area, so a menu bar above it is
// not counted. Layout values are in twips, 15 to a pixel: a left of 1200 becomes 80.
QRect boxOf(const WindowDef& def, const QString& box) {
    for (const ControlDef& c : def.controls)
        if (box == QLatin1String(c.name))
            return {c.rect.left / 15, c.rect.top / 15, c.rect.width / 15, c.rect.height / 15};
    // A misspelt box name aborts the whole run here, which is also why no return value follows.
    qFatal("no box %s", qPrintable(box));
}

} // namespace

// The tool runs once, in initTestCase, and the tests that look at pictures read what it left in
// the shared temporary directory, which is deleted together with this object.
class Screenshots : public QObject {
    Q_OBJECT

    QTemporaryDir out;

    // A file that is absent or unreadable gives a null image, which stays null through the
    // conversion, so callers can test for it. RGB32 makes every pixel's alpha 255, so a pixel
    // compares equal to an opaque ARGB32 one.
    QImage shot(const QString& file) const {
        return QImage(QDir(out.path()).filePath(file + ".png"))
            .convertToFormat(QImage::Format_RGB32);
    }

private slots:
    // QtTest runs this first and skips the other tests if it fails.
    void initTestCase() {
        QVERIFY(out.isValid());
        QProcess tool;
        tool.start(QStringLiteral(PAPILOU_SCREENSHOTS), {out.path()});
        // False if the tool could not start or is still running after 60 seconds.
        QVERIFY(tool.waitForFinished(60000));
        // The exit code means something only after a normal exit, so both are checked; the tool's
        // own error output becomes the failure message.
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 tool.readAllStandardError().constData());
    }

    void oneOfEachWindowAtItsSize_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("window");
        for (const auto& shot : shots)
            QTest::newRow(shot.file) << shot.file << shot.window;
    }
    void oneOfEachWindowAtItsSize() {
        QFETCH(QString, file);
        QFETCH(QString, window);
        const WindowDef& def = support::definitionOf(window);
        const QImage image = shot(file);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), def.clientWidth / 15);
        // The menu bar above the client area, where the window has one.
        if (def.menus.empty())
            QCOMPARE(image.height(), def.clientHeight / 15);
        else
            QVERIFY(image.height() > def.clientHeight / 15);
    }

    // Counts the files, so one picture more than the table lists fails here, while a missing one
    // also fails by name in the size test.
    void nothingElse() {
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), qsizetype(std::size(shots)));
    }

    void picturesWhereTheBoxesAre_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("picture");
        QTest::newRow("the tongue at the start") << "formacceuil"
                                                 << "formacceuil"
                                                 << "pctlangue"
                                                 << ":/art/langue.bmp";
        QTest::newRow("the solution beside it") << "formacceuil"
                                                << "formacceuil"
                                                << "pct3"
                                                << ":/art/sucre.bmp";
        // The same box as in the first row holds another picture here, which tells the hit from
        // the start.
        QTest::newRow("after a hit, the sweet zone over the tongue") << "formacceuil-hit"
                                                                     << "formacceuil"
                                                                     << "pctlangue"
                                                                     << ":/art/sucre.bmp";
        QTest::newRow("after a hit, the happy face") << "formacceuil-hit"
                                                     << "formacceuil"
                                                     << "pctcontent"
                                                     << ":/art/content.gif";
        QTest::newRow("the main window's tongue") << "formpetite"
                                                  << "formpetite"
                                                  << "pctlangue"
                                                  << ":/art/langue.bmp";
    }
    void picturesWhereTheBoxesAre() {
        QFETCH(QString, file);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, picture);
        const WindowDef& def = support::definitionOf(window);
        const QImage image = shot(file);
        // Keeps the alpha channel, so the loop below can skip pixels that are not fully opaque,
        // where the box's background may show through.
        const QImage want = QImage(picture).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!want.isNull());
        // Whatever the image has above the client height is menu bar, 0 without one. With an image
        // 322 high and a client area of 300 the bar is 22, so a box at 10,20 has its picture at
        // 12,44.
        const int menuBar = image.height() - def.clientHeight / 15;
        // Inside the box's 2-pixel border.
        const QPoint at = boxOf(def, box).topLeft() + QPoint(2, 2 + menuBar);
        // Compares at the picture's own size, unscaled, from the corner inside the border.
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (qAlpha(want.pixel(x, y)) == 255)
                    QVERIFY2(image.pixel(at + QPoint(x, y)) == want.pixel(x, y),
                             qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    // Started without an argument, the tool must end by itself with status 2, not 0.
    void refusesWithoutDirectory() {
        QProcess tool;
        tool.start(QStringLiteral(PAPILOU_SCREENSHOTS), {});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 2);
    }
};

// No GUI application is needed: the windows are drawn in the tool's process, and QImage reads
// files without one.
QTEST_GUILESS_MAIN(Screenshots)
#include "tst_screenshots.moc"
