// SPDX-License-Identifier: GPL-3.0-or-later
// The named regions of the tongue picture, as the window definitions give
// them: the tip is heard exactly where a click finds sugar, in the solution
// window, and but for the seams listed in the main window; they follow the
// outline that the art generator draws; and a few points name the parts a
// child would name.
#include "silhouette.h"
#include "support/accessibility.h"
#include "support/session.h"
#include "support/tongue.h"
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

// The seams in the main window where a sensitive zone lies under an
// insensitive one, which takes the click: a miss there, while the point is
// heard in the tip, as the solution window hears it. Picture pixels,
// inclusive: left, top, right, bottom.
// clang-format off
const QRect mainWindowSeams[] = {
    QRect(QPoint( 24, 152), QPoint( 56, 152)), QRect(QPoint( 96, 152), QPoint(120, 152)), // Label1
    QRect(QPoint(120, 153), QPoint(120, 176)),                                            // Label2
    QRect(QPoint( 24, 153), QPoint( 24, 168)),                                            // Label3
    QRect(QPoint( 40, 184), QPoint( 48, 184)), QRect(QPoint( 48, 185), QPoint( 48, 192)), // Label4
    QRect(QPoint(104, 184), QPoint(112, 184)), QRect(QPoint(104, 185), QPoint(104, 192)), // Label5
    QRect(QPoint( 56, 200), QPoint( 96, 200)),                                            // Label6
    QRect(QPoint(112, 176), QPoint(119, 176)), QRect(QPoint(112, 177), QPoint(112, 183)), // Label7
    QRect(QPoint( 32, 176), QPoint( 40, 176)), QRect(QPoint( 40, 177), QPoint( 40, 183)), // Label8
    QRect(QPoint( 96, 192), QPoint(103, 192)), QRect(QPoint( 96, 193), QPoint( 96, 199)), // Label9
    QRect(QPoint( 49, 192), QPoint( 56, 192)), QRect(QPoint( 56, 193), QPoint( 56, 199)), // Label10
    QRect(QPoint( 25, 168), QPoint( 32, 168)), QRect(QPoint( 32, 169), QPoint( 32, 175)), // Label11
    QRect(QPoint( 56, 153), QPoint( 56, 168)), QRect(QPoint( 96, 153), QPoint( 96, 168)), // Label12
    QRect(QPoint( 57, 168), QPoint( 95, 168)),                                            // Label12
};
// clang-format on

bool onAMainWindowSeam(int x, int y) {
    return std::any_of(std::begin(mainWindowSeams), std::end(mainWindowSeams),
                       [&](const QRect& seam) { return seam.contains(x, y); });
}

} // namespace

class RegionsTest : public QObject {
    Q_OBJECT

    const std::vector<runtime::Region> regions = tongueregions::all();
    const art::Silhouette silhouette;

private slots:
    void theTipIsHeardWhereTheSugarIsFelt_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("formacceuil") << "formacceuil";
        QTest::newRow("formpetite") << "formpetite";
    }
    // A click at every pixel of the picture, as the mouse gives it: the point
    // goes there, and the region the tongue then tells is the tip exactly
    // when the click is a hit, but on the seams listed of the main window.
    void theTipIsHeardWhereTheSugarIsFelt() {
        QFETCH(QString, window);
        const bool main = window == QLatin1String("formpetite");
        support::AccessibilityRecorder recorder;
        support::Session s(window);
        QVERIFY(s.window());
        QAccessibleInterface* tongue = QAccessible::queryAccessibleInterface(s.widget("pctlangue"));
        QVERIFY(tongue);
        const QString tip = QString::fromUtf8(tongueregions::tip);
        QStringList wrong;
        int hits = 0;
        for (int y = 0; y < art::pictureHeight; ++y) {
            for (int x = 0; x < art::pictureWidth; ++x) {
                s.clickTongue(15 * x, 15 * y);
                const QString answer = support::answerShown(s);
                const bool hit = answer.startsWith(QLatin1String("hit"));
                if (!hit && !answer.startsWith(QLatin1String("miss")))
                    wrong << QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(answer);
                const QString region =
                    tongue->text(QAccessible::Description).section(QLatin1Char('.'), 0, 0);
                const bool expected = main && onAMainWindowSeam(x, y) ? !hit : hit;
                if ((region == tip) != expected)
                    wrong << QStringLiteral("(%1, %2): %3, heard %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(hit ? "hit" : "miss", region);
                hits += hit;
                // Let the blinking end before the next click.
                if (hit)
                    s.advance(250);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 pixels wrong, first: %2")
                                                 .arg(wrong.size())
                                                 .arg(wrong.mid(0, 10).join("; "))));
        QVERIFY(hits > 2000);
        QCOMPARE(s.errors, QStringList());
    }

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
            {"between the arms of sugar", {74, 152}, tongueregions::nearTip},
            {"the last row between them", {74, 167}, tongueregions::nearTip},
            {"the first row of sugar below them", {74, 168}, tongueregions::tip},
            {"the tip itself", {74, 190}, tongueregions::tip},
            {"outside the left arm, on the outline", {39, 178}, tongueregions::nearTip},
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
