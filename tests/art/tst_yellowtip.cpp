// SPDX-License-Identifier: GPL-3.0-or-later
// The yellow tip of the sweet-zone picture: its size, colours and shape, and
// how it falls into the zones the game windows lay over the tongue.
#include "artfiles.h"
#include "zones.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace arttest;

namespace {

// Collects the yellow pixels of the picture, splits them into one large group and some scattered
// dots, and checks both against fixed measurements. initTestCase fills the shared tip, strays and
// tipSet, which the later tests only read; Qt Test runs it first and drops the rest if it fails.
// The shape tests cut rows of tipSet into runs, while the zone tests go from pixels to twips
// through inZone. The measurements are tied to each other, so a change to the picture's tip
// usually touches several tables at once.
constexpr Rgb light{247, 211, 106}, khaki{154, 127, 62}, ochre{147, 103, 19};
bool isTip(Rgb c) {
    // The match is exact: a shade one step off in a single channel is not counted as yellow.
    return c == light || c == khaki || c == ochre;
}

// Zones in pixels of the picture: pixel (x, y) covers twips 15x to 15x + 14
// across and 15y to 15y + 14 down.
bool inZone(int n, int x, int y) {
    const zones::Zone& z = zones::number(n);
    // Any overlap counts, so a pixel cut by a zone's edge belongs to it. With left 100 and width
    // 50 the zone spans twips 100 to 149: pixel 6 (90 to 104) is in, pixel 9 (135 to 149) is in,
    // pixel 10 starts at 150 and is out. Neighbouring zones can therefore share a pixel.
    return 15 * x <= z.left + z.width - 1 && 15 * x + 14 >= z.left &&
           15 * y <= z.top + z.height - 1 && 15 * y + 14 >= z.top;
}

int zoneIndex(const QString& name) {
    // Zones are numbered from 1, so the loop includes zones::count itself.
    for (int n = 1; n <= zones::count; ++n)
        if (name == QLatin1String(zones::number(n).name))
            return n;
    return -1;
}

} // namespace

class YellowTip : public QObject {
    Q_OBJECT

    QImage sweet = loadArt("sucre.bmp");
    std::vector<Point> tip;    // the tip itself: its largest yellow group
    std::vector<Point> strays; // the other yellow pixels
    // The same points as tip, kept for lookup by position; strays are left out, so they never show
    // up in runs or in the yellow count of a zone.
    std::set<Point> tipSet;

    // Runs of the tip in a row, left to right.
    std::vector<std::pair<int, int>> runs(int y) const {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 149; ++x)
            if (tipSet.count({x, y})) {
                // A pixel right after the last run extends it, and a gap opens a new one: columns
                // 114 and 120 to 123 give {114, 114} and {120, 123}. A row without tip pixels
                // gives an empty vector.
                if (!out.empty() && out.back().second == x - 1)
                    out.back().second = x;
                else
                    out.push_back({x, x});
            }
        return out;
    }

private slots:
    void initTestCase() {
        std::vector<std::vector<char>> mark(205, std::vector<char>(149, 0));
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x)
                mark[y][x] = isTip(at(sweet, x, y));
        auto groups = components(mark);
        QVERIFY(!groups.empty());
        // The first group is taken as the tip, which relies on components returning the largest
        // group first. All the other groups go into strays.
        tip = groups[0];
        for (std::size_t i = 1; i < groups.size(); ++i)
            strays.insert(strays.end(), groups[i].begin(), groups[i].end());
        tipSet.insert(tip.begin(), tip.end());
    }

    void sizeAndPlace() {
        QCOMPARE(static_cast<int>(tip.size()), 2069);
        // The box is given as first and last column, then first and last row: columns 28 to 123,
        // rows 152 to 197, ends included.
        QCOMPARE(bounds(tip), (Box{28, 123, 152, 197}));
    }

    void colourShares_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<double>("percent");
        QTest::newRow("light yellow") << 0xF7D36A << 59.0;
        QTest::newRow("khaki") << 0x9A7F3E << 25.0;
        QTest::newRow("ochre") << 0x936713 << 16.0;
    }
    void colourShares() {
        QFETCH(int, colour);
        QFETCH(double, percent);
        int n = 0;
        for (const Point& p : tip) {
            const Rgb c = at(sweet, p.x, p.y);
            // The colour is packed as 0xRRGGBB to match the table, so 247, 211, 106 becomes
            // 0xF7D36A.
            n += ((c.r << 16) | (c.g << 8) | c.b) == colour;
        }
        const double share = 100.0 * n / static_cast<double>(tip.size());
        // One point either way is allowed: of 2069 pixels, light yellow may have 1201 to 1241.
        QVERIFY2(std::abs(share - percent) <= 1.0, qPrintable(QString::number(share)));
    }

    // Ten dots of yellow lie apart from the tip.
    void strayPixels() {
        std::vector<Point> fixed{{91, 160}, {93, 160}, {92, 161}, {76, 168}, {81, 148}};
        int inCluster = 0;
        for (const Point& p : strays) {
            // This box has six places, two columns by three rows, and five of them are yellow.
            const bool cluster = p.x >= 94 && p.x <= 95 && p.y >= 154 && p.y <= 156;
            inCluster += cluster;
            QVERIFY2(cluster || std::find(fixed.begin(), fixed.end(), p) != fixed.end(),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x).arg(p.y)));
        }
        QCOMPARE(inCluster, 5);
        // Ten strays less the five in the cluster leave five, and no pixel occurs twice, so each
        // of the fixed points must be present.
        QCOMPARE(static_cast<int>(strays.size()), 10);
    }

    // The tops of the two arms, row by row ("-" between the runs of a row).
    void armTops_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("left");  // the runs left of the middle column
        QTest::addColumn<QString>("right"); // and right of it
        QTest::newRow("151") << 151 << ""
                             << "";
        QTest::newRow("152") << 152 << ""
                             << "121-123";
        QTest::newRow("153") << 153 << ""
                             << "114-114 120-123";
        QTest::newRow("154") << 154 << ""
                             << "113-123";
        QTest::newRow("155") << 155 << "38-42"
                             << "*";
        QTest::newRow("156") << 156 << "30-47"
                             << "106-122";
    }
    void armTops() {
        QFETCH(int, row);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QStringList l, r;
        // A run goes left or right by its last column; 74 is the middle of columns 0 to 148.
        for (const auto& [a, b] : runs(row))
            (b < 74 ? l : r) << QStringLiteral("%1-%2").arg(a).arg(b);
        QCOMPARE(l.join(' '), left);
        // "*" leaves the columns open and asks only for a single run on the right.
        if (right != "*")
            QCOMPARE(r.join(' '), right);
        else
            QCOMPARE(r.size(), 1);
    }

    // Last yellow pixel of the left arm and first of the right arm.
    void innerEdges_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right"); // -1: not fixed
        const int rows[][3] = {{157, 48, 103}, {158, 49, 102}, {159, 49, 102}, {160, 50, 101},
                               {162, 53, 99},  {164, 55, 96},  {165, -1, 94},  {166, 57, 93},
                               {167, -1, 93},  {168, 59, 93},  {169, -1, 94},  {170, 61, 87},
                               {171, 62, 85},  {172, 69, 87},  {173, 70, 81},  {174, 72, 79}};
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r[0]))) << r[0] << r[1] << r[2];
    }
    void innerEdges() {
        QFETCH(int, row);
        QFETCH(int, left);
        QFETCH(int, right);
        const auto r = runs(row);
        // Two runs, one for each arm. Row 160 has strays at 91 and 93 between its edges 50 and
        // 101, which would add runs if tipSet held them.
        QCOMPARE(static_cast<int>(r.size()), 2);
        if (left >= 0)
            QCOMPARE(r[0].second, left);
        if (right >= 0)
            QCOMPARE(r[1].first, right);
    }

    // From row 175 down the yellow fills the tip from outline to outline.
    void fullRows() {
        for (int y = 175; y <= 197; ++y) {
            const auto r = runs(y);
            QCOMPARE(static_cast<int>(r.size()), 1);
            // The outline must touch the run directly on both sides: in row 175, at columns 39 and
            // 112.
            QVERIFY(isOutline(at(sweet, r[0].first - 1, y)));
            QVERIFY(isOutline(at(sweet, r[0].second + 1, y)));
        }
        QCOMPARE(runs(175).front(), std::make_pair(40, 111));
        QCOMPARE(runs(197).front(), std::make_pair(76, 82));
    }

    // The outline closes one row lower than the tongue's, at row 198.
    void lowestOutline() {
        int lowest = -1;
        // Rows are scanned downwards, so the last match kept is the lowest.
        for (int y = 0; y < 204; ++y)
            for (int x = 1; x < 148; ++x)
                if (isOutline(at(sweet, x, y)))
                    lowest = y;
        QCOMPARE(lowest, 198);
        // These are the same columns as the last yellow row, 197, so the outline closes directly
        // beneath it.
        for (int x = 1; x < 148; ++x)
            QCOMPARE(isOutline(at(sweet, x, 198)), x >= 76 && x <= 82);
    }

    // Between the arms the tongue stays red, with its pale blotch.
    void redBetweenArms() {
        std::vector<Point> blotch;
        // Row 174 is the last with two arms; from 175 on there is one run and no r[1] to stop at.
        for (int y = 157; y <= 174; ++y) {
            const auto r = runs(y);
            for (int x = r[0].second + 1; x < r[1].first; ++x) {
                const Rgb c = at(sweet, x, y);
                if (c == Rgb{252, 204, 204})
                    blotch.push_back({x, y});
                // The exceptions are the strays that fall in these rows; the cluster and the dot
                // at 81,148 lie higher up.
                QVERIFY(!isTip(c) || (x >= 91 && x <= 93 && y >= 160 && y <= 161) ||
                        (x == 76 && y == 168));
            }
        }
        QCOMPARE(bounds(blotch), (Box{77, 99, 158, 174}));
    }

    void sensitiveZones_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("yellow");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Label13") << "Label13" << 8 << 81;
        QTest::newRow("Label14") << "Label14" << 12 << 81;
        QTest::newRow("Label15") << "Label15" << 976 << 1353;
        QTest::newRow("Label16") << "Label16" << 236 << 297;
        QTest::newRow("Label17") << "Label17" << 299 << 425;
        QTest::newRow("Label18") << "Label18" << 34 << 81;
        QTest::newRow("Label19") << "Label19" << 238 << 425;
        QTest::newRow("Label20") << "Label20" << 233 << 297;
        QTest::newRow("Label21") << "Label21" << 106 << 153;
        QTest::newRow("Label22") << "Label22" << 34 << 81;
    }
    void sensitiveZones() {
        QFETCH(QString, zone);
        QFETCH(int, yellow);
        QFETCH(int, pixels);
        const int n = zoneIndex(zone);
        QVERIFY(zones::sensitive(n));
        int area = 0, in = 0;
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x)
                if (inZone(n, x, y)) {
                    ++area;
                    in += tipSet.count({x, y}) > 0;
                }
        // The area includes pixels cut by the zone's edge, so this figure also pins down how
        // inZone rounds.
        QCOMPARE(area, pixels);
        QCOMPARE(in, yellow);
    }

    // The yellow outside every sensitive zone: the top of the right arm in
    // Label2, the inner edge where it reaches into Label12, nowhere else.
    void outsideSensitiveZones() {
        int anySensitive = 0, label2 = 0, label12 = 0;
        for (const Point& p : tip) {
            std::vector<int> in;
            for (int n = 1; n <= zones::count; ++n)
                if (inZone(n, p.x, p.y))
                    in.push_back(n);
            if (std::any_of(in.begin(), in.end(), zones::sensitive)) {
                // Each pixel counts once here, however many sensitive zones hold it. The yellow
                // counts in sensitiveZones add up to 2176, more than 2040, because zones share
                // pixels.
                ++anySensitive;
                continue;
            }
            for (int n : in)
                QVERIFY2(n == 1 || n == 2 || n == 12,
                         qPrintable(QStringLiteral("%1,%2 in Label%3").arg(p.x).arg(p.y).arg(n)));
            if (std::find(in.begin(), in.end(), 2) != in.end()) {
                ++label2;
                QVERIFY(p.x >= 121 && p.x <= 123 && p.y >= 152 && p.y <= 159);
            } else {
                // Whatever is not in zone 2 arrives here, and the position check confines it to a
                // small patch on the inner edge of each arm.
                ++label12;
                QVERIFY(p.y >= 165 && p.y <= 167 &&
                        ((p.x >= 57 && p.x <= 58) || (p.x >= 93 && p.x <= 95)));
            }
        }
        // The three counts add up to the whole tip: 2040 + 18 + 11 = 2069.
        QCOMPARE(anySensitive, 2040);
        QCOMPARE(label2, 18);
        QCOMPARE(label12, 11);
    }

    void straysInTheirZones() {
        for (const Point& p : strays) {
            if (p == Point{81, 148}) {
                QVERIFY(inZone(1, p.x, p.y));
                continue;
            }
            QVERIFY(inZone(12, p.x, p.y));
            // This works both ways: the dot at 76,168 must be in zone 15 as well as 12, and the
            // others must stay out of it.
            QCOMPARE(inZone(15, p.x, p.y), p == (Point{76, 168}));
        }
    }
};

QTEST_GUILESS_MAIN(YellowTip)
#include "tst_yellowtip.moc"
