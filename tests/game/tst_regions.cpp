// SPDX-License-Identifier: GPL-3.0-or-later
// The named regions of the tongue picture, as the window definitions give
// them: every point of every sensitive zone lies in the tip; they follow the
// outline that the art generator draws; and a few points name the parts a
// child would name.
#include "silhouette.h"
#include "tongueregions.h"
#include "zones.h"

#include <QtTest>

#include <algorithm>

namespace {

// As the runtime names a point: the first region with a rectangle that
// holds it.
QString regionAt(const std::vector<runtime::Region>& regions, int x, int y) {
    for (const runtime::Region& r : regions)
        for (const runtime::Rect& rect : r.rects)
            if (x >= rect.left && x < rect.left + rect.width && y >= rect.top &&
                y < rect.top + rect.height)
                return QString::fromUtf8(r.name);
    return {};
}

// The pixels a zone reaches into, its seams included, clipped to the
// picture.
QRect pixelsOf(const zones::Zone& z) {
    const QRect all(QPoint(z.left / 15, z.top / 15),
                    QPoint((z.left + z.width - 1) / 15, (z.top + z.height - 1) / 15));
    return all & QRect(0, 0, art::pictureWidth, art::pictureHeight);
}

bool inASensitiveZone(int x, int y) {
    for (int n = zones::firstSensitive; n <= zones::count; ++n)
        if (pixelsOf(zones::number(n)).contains(x, y))
            return true;
    return false;
}

} // namespace

class RegionsTest : public QObject {
    Q_OBJECT

    const std::vector<runtime::Region> regions = tongueregions::all();
    const art::Silhouette silhouette;

private slots:
    void everySensitiveZoneLiesWhollyInTheTip_data() {
        QTest::addColumn<int>("zone");
        for (int n = zones::firstSensitive; n <= zones::count; ++n)
            QTest::newRow(zones::number(n).name) << n;
    }
    void everySensitiveZoneLiesWhollyInTheTip() {
        QFETCH(int, zone);
        const QRect pixels = pixelsOf(zones::number(zone));
        QVERIFY(!pixels.isEmpty());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                QVERIFY2(
                    regionAt(regions, x, y) == QString::fromUtf8(tongueregions::tip),
                    qPrintable(
                        QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(regionAt(regions, x, y))));
    }

    // Each band of the outline spans the silhouette's rows exactly, from its
    // top row to its bottom one, with no gap, and none crosses the end of
    // the back or the start of the tip.
    void theOutlineIsTheSilhouettes() {
        int next = art::Silhouette::top;
        for (const tongueregions::Band& b : tongueregions::outline) {
            QCOMPARE(b.top, next);
            int left = art::pictureWidth, right = -1;
            for (int y = b.top; y <= b.bottom; ++y) {
                left = std::min(left, silhouette.left(y));
                right = std::max(right, silhouette.right(y));
            }
            QCOMPARE(std::pair(b.left, b.right), std::pair(left, right));
            for (const int cut : {tongueregions::lastRowOfBack + 1, tongueregions::firstRowOfTip})
                QVERIFY2(!(b.top < cut && cut <= b.bottom), qPrintable(QString::number(b.top)));
            next = b.bottom + 1;
        }
        QCOMPARE(next, art::Silhouette::bottom + 1);
    }

    // No point of the tongue is outside it; every point beyond the bands of
    // its outline and beyond the sensitive zones is.
    void theTongueAndWhatIsAroundIt() {
        const QString outside = QString::fromUtf8(tongueregions::outside);
        for (int y = 0; y < art::pictureHeight; ++y)
            for (int x = 0; x < art::pictureWidth; ++x) {
                const QString named = regionAt(regions, x, y);
                QVERIFY2(!named.isEmpty(), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                if (silhouette.inside(x, y))
                    QVERIFY2(named != outside,
                             qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                const bool inABand = std::any_of(
                    tongueregions::outline.begin(), tongueregions::outline.end(),
                    [&](const tongueregions::Band& b) {
                        return y >= b.top && y <= b.bottom && x >= b.left && x <= b.right;
                    });
                if (!inABand && !inASensitiveZone(x, y))
                    QVERIFY2(named == outside,
                             qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(named)));
            }
    }

    void eachPartWhereAChildWouldNameIt_data() {
        QTest::addColumn<QPoint>("at"); // picture pixels
        QTest::addColumn<QString>("region");
        const struct {
            const char* tag;
            QPoint at;
            const char* region;
        } points[] = {
            {"the keyboard's start", {74, 102}, tongueregions::middle},
            {"the root, at the top", {74, 20}, tongueregions::back},
            {"a hump", {60, 8}, tongueregions::back},
            {"the left of the screen", {30, 100}, tongueregions::leftSide},
            {"the right of the screen", {120, 100}, tongueregions::rightSide},
            {"just above the tip", {74, 151}, tongueregions::middle},
            {"the first row of the tip", {74, 152}, tongueregions::tip},
            {"the tip itself", {74, 190}, tongueregions::tip},
            {"Label19's corner, past the outline", {24, 152}, tongueregions::tip},
            {"Label15's last row, below the tip", {74, 200}, tongueregions::tip},
            {"below Label15", {74, 201}, tongueregions::outside},
            {"the top-left corner", {0, 0}, tongueregions::outside},
            {"right of the tongue", {145, 100}, tongueregions::outside},
            {"the bottom-right corner", {148, 204}, tongueregions::outside},
        };
        for (const auto& p : points)
            QTest::newRow(p.tag) << p.at << QString::fromUtf8(p.region);
    }
    void eachPartWhereAChildWouldNameIt() {
        QFETCH(QPoint, at);
        QFETCH(QString, region);
        QCOMPARE(regionAt(regions, at.x(), at.y()), region);
    }
};

QTEST_MAIN(RegionsTest)
#include "tst_regions.moc"
