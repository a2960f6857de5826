// SPDX-License-Identifier: GPL-3.0-or-later
// The blink of the sweet zone measured from the committed pictures, as the
// guidelines on flashing content measure a flash (WCAG 2.3.1, "three flashes
// or below threshold"). Four showings in a third of a second are more than
// three flashes a second: the blink is safe to show only while what flashes
// covers no more than the general flash threshold, a quarter of a 10° field
// of view, which on the reference screen of 1024 x 768 pixels is a quarter of
// 341 x 256 pixels.
//
// Each pixel of the tongue picture that the sweet-zone picture, shown over
// it, changes is a flash when the two differ in relative luminance by 10 % or
// more with the darker below 0.80 (a general flash), or when one of the two
// is a saturated red and the two colours lie more than 0.2 apart in the CIE
// 1976 u'v' chromaticity diagram (a red flash). The pictures are drawn one
// picture pixel to a logical pixel, enlarged with the rest of the screen on a
// scaled desktop: their logical pixels are the same share of the screen at
// every scale.
#include "artfiles.h"

#include <QColor>
#include <QPointF>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A quarter of a 10° field: a quarter of 341 x 256 pixels.
constexpr int generalFlashThreshold = 341 * 256 / 4;

// An sRGB component, 0 to 255, as linear light from 0 to 1.
double linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(QRgb c) {
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// R / (R + G + B) of the linear components, as the relative luminance takes
// them; 0 for black.
double redShare(QRgb c) {
    const double r = linear(qRed(c)), sum = r + linear(qGreen(c)) + linear(qBlue(c));
    return sum > 0 ? r / sum : 0;
}

// Where the colour lies in the CIE 1976 u'v' diagram, from its CIE XYZ under
// sRGB's D65 white; black, which has no colour, at the white point.
QPointF chromaticity(QRgb c) {
    const double r = linear(qRed(c)), g = linear(qGreen(c)), b = linear(qBlue(c));
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double d = x + 15 * y + 3 * z;
    return d > 0 ? QPointF(4 * x / d, 9 * y / d) : QPointF(0.1978, 0.4683);
}

bool generalFlash(QRgb a, QRgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return std::abs(la - lb) >= 0.10 && std::min(la, lb) < 0.80;
}

bool redFlash(QRgb a, QRgb b) {
    const QPointF d = chromaticity(a) - chromaticity(b);
    return std::max(redShare(a), redShare(b)) >= 0.8 && std::hypot(d.x(), d.y()) > 0.2;
}

struct Flashes {
    int general = 0;
    int red = 0;
    int either = 0;
    std::vector<std::vector<int>> flashing; // 1 where a pixel flashes, by row
    // Red flashes where neither picture has the outline's dark red-black.
    QStringList redAwayFromTheOutline;
};

// The pixels that flash when `over` is shown over `under`, of one size.
Flashes flashesBetween(const QImage& under, const QImage& over) {
    Flashes f;
    f.flashing.assign(under.height(), std::vector<int>(under.width(), 0));
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) {
            const QRgb a = under.pixel(x, y), b = over.pixel(x, y);
            const bool general = generalFlash(a, b), red = redFlash(a, b);
            f.general += general;
            f.red += red;
            f.either += general || red;
            f.flashing[y][x] = general || red;
            const auto outline = [](QRgb c) {
                return arttest::isOutline({qRed(c), qGreen(c), qBlue(c)});
            };
            if (red && !outline(a) && !outline(b))
                f.redAwayFromTheOutline << QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    return f;
}

// The narrowest 10° field of view, in pixels of the picture across, in which
// no more than a quarter flashes wherever it lies on the picture: how large
// the picture may be seen, on a board seen from close by, before the blink
// goes over the threshold.
int narrowestSafeField(const std::vector<std::vector<int>>& flashing) {
    const int height = int(flashing.size()), width = int(flashing.front().size());
    // sum[y][x]: the flashing pixels above and left of (x, y).
    std::vector<std::vector<int>> sum(height + 1, std::vector<int>(width + 1, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sum[y + 1][x + 1] = sum[y][x + 1] + sum[y + 1][x] - sum[y][x] + flashing[y][x];
    int narrowest = width;
    for (int w = width; w >= 1; --w) {
        const int h = std::max(1, int(std::lround(w * 256.0 / 341.0)));
        int most = 0;
        for (int y = 0; y + h <= height; ++y)
            for (int x = 0; x + w <= width; ++x)
                most =
                    std::max(most, sum[y + h][x + w] - sum[y][x + w] - sum[y + h][x] + sum[y][x]);
        if (4 * most > w * h)
            break;
        narrowest = w;
    }
    return narrowest;
}

} // namespace

class FlashTest : public QObject {
    Q_OBJECT

private slots:
    void whatCountsAsAFlash_data();
    void whatCountsAsAFlash();
    void theBlinkStaysUnderTheThreshold();
};

void FlashTest::whatCountsAsAFlash_data() {
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    QTest::addColumn<bool>("general");
    QTest::addColumn<bool>("red");
    // Greys: relative luminance 0.305 and 0.402, then 0.407.
    QTest::newRow("greys 9.7 % apart")
        << QColor(150, 150, 150) << QColor(170, 170, 170) << false << false;
    QTest::newRow("greys 10.2 % apart")
        << QColor(150, 150, 150) << QColor(171, 171, 171) << true << false;
    // The darker at 0.799, then 0.807.
    QTest::newRow("white and a grey below 0.80")
        << QColor(231, 231, 231) << QColor(Qt::white) << true << false;
    QTest::newRow("white and a grey above 0.80")
        << QColor(232, 232, 232) << QColor(Qt::white) << false << false;
    QTest::newRow("pure red and white") << QColor(Qt::red) << QColor(Qt::white) << true << true;
    // A saturated red, but orange is near it in colour: 0.09 apart.
    QTest::newRow("pure red and orange")
        << QColor(Qt::red) << QColor(255, 100, 0) << false << false;
    // The tongue's red is a saturated one (0.83 of its light is red), but the
    // yellow of the tip is 0.14 from it in colour.
    QTest::newRow("the tongue's red and the tip's yellow")
        << QColor(196, 66, 66) << QColor(247, 211, 106) << true << false;
    QTest::newRow("the outline's dark red and white")
        << QColor(34, 0, 0) << QColor(Qt::white) << true << true;
}

// The measure against colours whose answer is worked out by hand.
void FlashTest::whatCountsAsAFlash() {
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    QFETCH(bool, general);
    QFETCH(bool, red);
    QCOMPARE(generalFlash(before.rgb(), after.rgb()), general);
    QCOMPARE(generalFlash(after.rgb(), before.rgb()), general);
    QCOMPARE(redFlash(before.rgb(), after.rgb()), red);
    QCOMPARE(redFlash(after.rgb(), before.rgb()), red);
}

// The sweet-zone picture shown over the tongue: what flashes, general and
// red flashes together, covers less than the threshold; and the only red
// flashes are those of the dark red outline, which lies up to two pixels
// apart in the two pictures, never of a painted area.
void FlashTest::theBlinkStaysUnderTheThreshold() {
    const QImage tongue = arttest::loadArt(QStringLiteral("langue.bmp"));
    const QImage sweetZone = arttest::loadArt(QStringLiteral("sucre.bmp"));
    QCOMPARE(sweetZone.size(), tongue.size());
    const Flashes f = flashesBetween(tongue, sweetZone);
    qInfo("%d logical pixels flash (%d general flashes, %d red ones), %.1f %% of the general "
          "flash threshold of %d",
          f.either, f.general, f.red, 100.0 * f.either / generalFlashThreshold,
          generalFlashThreshold);
    const int field = narrowestSafeField(f.flashing);
    qInfo("seen so large that a 10° field covers fewer than %d of its %d pixels across (the "
          "picture wider than %.1f° of the view), the densest field would flash over a quarter",
          field, tongue.width(), 10.0 * tongue.width() / field);
    QVERIFY2(f.either <= generalFlashThreshold,
             qPrintable(QStringLiteral("%1 pixels flash, over the threshold of %2")
                            .arg(f.either)
                            .arg(generalFlashThreshold)));
    QVERIFY2(f.redAwayFromTheOutline.isEmpty(),
             qPrintable(QStringLiteral("%1 red flashes away from the outline, at %2")
                            .arg(f.redAwayFromTheOutline.size())
                            .arg(f.redAwayFromTheOutline.mid(0, 10).join(' '))));
}

QTEST_APPLESS_MAIN(FlashTest)
#include "tst_flash.moc"
