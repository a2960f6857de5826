// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on a scaled screen, where a picture pixel covers more than one
// device pixel: at a whole ratio each picture pixel is a block of its colour,
// at 150 % each device pixel has the colour of a picture pixel beneath it,
// never a blend. The ratio is the offscreen screen's, one to a run;
// PAPILOU_RATIO tells the run which it is meant to be. (The zone suite runs
// at the same ratios: the clicks reach the same zones.)
#include "game.h"
#include "support/pictureboxes.h"
#include "support/session.h"

#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>

using support::Session;

namespace {

QTestData& row(const QString& tag) {
    return QTest::newRow(qPrintable(tag));
}

// What a box's client area shows, in its own pixels: the picture at the
// top-left corner over the button-face colour.
QImage designed(QSize client, const QString& picture) {
    QImage image(client, QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Button));
    QPainter painter(&image);
    painter.drawImage(0, 0, QImage(picture));
    return image;
}

// The design's pixels that a device pixel lies over, along one axis, at
// ratio r: d is where it starts, in device pixels from the design's edge.
std::pair<int, int> beneath(double d, double r, int size) {
    const int first = int(std::floor(d / r));
    const int last = int(std::ceil((d + 1) / r)) - 1;
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT

    double ratio = 1;

private slots:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet("PAPILOU_RATIO"))
            QSKIP("run at a ratio: PAPILOU_RATIO and QT_SCALE_FACTOR set to it, 2 or 1.5 (ctest "
                  "-R game_scale does so)");
        ratio = qEnvironmentVariable("PAPILOU_RATIO").toDouble();
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio);
        QVERIFY2(ratio > 1, "a run at a ratio above 1 only");
    }

    void picturesStaySharp_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("reveal"); // a click on the tongue that shows it, if hidden
        for (const support::PictureBoxCase& c : support::pictureBoxCases())
            row(c.tag) << c.window << c.control << c.picture << c.reveal;
    }

    void picturesStaySharp() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, picture);
        QFETCH(QPoint, reveal);
        QVERIFY(QFile::exists(picture));
        Session s(window);
        QVERIFY(s.window());
        if (reveal != support::shownAtStart)
            s.clickTongue(reveal.x(), reveal.y());
        QWidget* client = support::clientOf(s.window(), control);
        QVERIFY(client->isVisibleTo(s.window()));
        const QImage design = designed(client->size(), picture);

        // The window painted in device pixels, as it is painted for the
        // screen.
        const QImage screen = s.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), (QSizeF(s.window()->size()) * ratio).toSize());
        const QPoint origin = client->mapTo(s.window(), QPoint(0, 0));
        // The device pixels wholly inside the client area.
        const int left = int(std::ceil(origin.x() * ratio));
        const int top = int(std::ceil(origin.y() * ratio));
        const int right = int(std::floor((origin.x() + client->width()) * ratio));
        const int bottom = int(std::floor((origin.y() + client->height()) * ratio));
        QStringList wrong;
        for (int dy = top; dy < bottom && wrong.size() < 10; ++dy)
            for (int dx = left; dx < right && wrong.size() < 10; ++dx) {
                // In the client area's own device pixels.
                const double x = dx - origin.x() * ratio;
                const double y = dy - origin.y() * ratio;
                const auto [x0, x1] = beneath(x, ratio, design.width());
                const auto [y0, y1] = beneath(y, ratio, design.height());
                const QRgb seen = screen.pixel(dx, dy);
                bool found = false;
                for (int py = y0; py <= y1 && !found; ++py)
                    for (int px = x0; px <= x1 && !found; ++px)
                        found = design.pixel(px, py) == seen;
                if (!found)
                    wrong << QStringLiteral("device (%1, %2): %3, over picture (%4-%5, %6-%7)")
                                 .arg(x)
                                 .arg(y)
                                 .arg(QColor(seen).name())
                                 .arg(x0)
                                 .arg(x1)
                                 .arg(y0)
                                 .arg(y1);
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        QCOMPARE(s.errors, QStringList());
    }
};

QTEST_MAIN(ScaleTest)
#include "tst_scale.moc"
