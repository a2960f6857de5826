// SPDX-License-Identifier: GPL-3.0-or-later
// The tongue picture and the sweet-zone picture: file format, frame and
// background, the silhouette, the parts inside it, and what the sweet-zone
// picture adds to the tongue.
#include "artfiles.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace arttest;

namespace {

constexpr Rgb black{0, 0, 0}, white{255, 255, 255}, paperColour{254, 247, 255};
constexpr Rgb letterYellow{255, 230, 60}, letterGold{170, 99, 11};
constexpr Rgb tipColours[3] = {{247, 211, 106}, {154, 127, 62}, {147, 103, 19}};
constexpr Box changed{14, 131, 111, 198};

bool isTip(Rgb c) {
    return std::find(std::begin(tipColours), std::end(tipColours), c) != std::end(tipColours);
}
bool isLetter(Rgb c) {
    return c == letterYellow || c == letterGold;
}

} // namespace

class Bitmaps : public QObject {
    Q_OBJECT

    QImage tongue = loadArt("langue.bmp");
    QImage sweet = loadArt("sucre.bmp");

    // Outermost outline pixels of a row, or {-1, -1}.
    static std::pair<int, int> outlineExtent(const QImage& img, int y) {
        int lo = -1, hi = -1;
        for (int x = 0; x < img.width(); ++x)
            if (isOutline(at(img, x, y))) {
                if (lo < 0)
                    lo = x;
                hi = x;
            }
        return {lo, hi};
    }

private slots:
    void header_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        for (const char* f : {"langue.bmp", "sucre.bmp"}) {
            const QString file = QString::fromLatin1(f);
            auto row = [&](const char* field, int offset, int size, int expected) {
                QTest::newRow(qPrintable(file + " " + field)) << file << offset << size << expected;
            };
            row("signature", 0, 2, 'B' | ('M' << 8));
            row("file size", 2, 4, 91894);
            row("pixel data offset", 10, 4, 54);
            row("info header size", 14, 4, 40);
            row("width", 18, 4, 149);
            row("height, positive for rows bottom-up", 22, 4, 205);
            row("planes", 26, 2, 1);
            row("bits per pixel", 28, 2, 24);
            row("no compression", 30, 4, 0);
            row("x pixels per metre", 38, 4, 3780);
            row("y pixels per metre", 42, 4, 3780);
            row("colours used", 46, 4, 0);
        }
    }
    void header() {
        QFETCH(QString, file);
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(int, expected);
        const QByteArray bytes = readArt(file);
        QCOMPARE(bytes.size(), 91894);
        QCOMPARE(le(bytes, offset, size), static_cast<quint32>(expected));
    }

    // The rows lie bottom-up, padded to 448 bytes, and Qt reads them so.
    void rowsBottomUp_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("tongue") << "langue.bmp";
        QTest::newRow("sweet") << "sucre.bmp";
    }
    void rowsBottomUp() {
        QFETCH(QString, file);
        const QByteArray b = readArt(file);
        const QImage img = loadArt(file);
        QCOMPARE(img.size(), QSize(149, 205));
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x) {
                const int o = 54 + (204 - y) * 448 + 3 * x;
                const Rgb raw{static_cast<quint8>(b[o + 2]), static_cast<quint8>(b[o + 1]),
                              static_cast<quint8>(b[o])};
                if (!(raw == at(img, x, y)))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
    }

    void frameAndWhiteRows() {
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x) {
                const Rgb c = at(tongue, x, y);
                const bool frame = x == 0 || y == 0 || x == 148 || y == 204;
                const bool whiteBand = y <= 5 || y >= 197 || x == 147;
                if (frame)
                    QVERIFY2(c == black,
                             qPrintable(QStringLiteral("frame at %1,%2").arg(x).arg(y)));
                else if (whiteBand)
                    QVERIFY2(c == white,
                             qPrintable(QStringLiteral("white at %1,%2").arg(x).arg(y)));
            }
    }

    // Outside the outline the paper is near-white, mostly one colour.
    void paper() {
        int total = 0, plain = 0;
        for (int y = 6; y <= 196; ++y) {
            const auto [lo, hi] = outlineExtent(tongue, y);
            for (int x = 1; x < 147; ++x) {
                if (lo >= 0 && x >= lo && x <= hi)
                    continue;
                const Rgb c = at(tongue, x, y);
                ++total;
                plain += c == paperColour;
                QVERIFY2(c.r >= 240 && c.g >= 225 && c.b >= 225,
                         qPrintable(QStringLiteral("not near-white at %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(plain > total * 95 / 100);
    }

    void silhouette_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        const int table[][3] = {{10, 45, 98},   {15, 34, 116},  {20, 26, 121},  {30, 19, 127},
                                {40, 12, 132},  {50, 8, 137},   {58, 8, 139},   {70, 12, 136},
                                {80, 17, 132},  {90, 20, 130},  {100, 20, 129}, {110, 21, 129},
                                {120, 22, 128}, {130, 21, 128}, {140, 23, 127}, {150, 25, 124},
                                {160, 29, 120}, {170, 35, 115}, {180, 43, 108}, {190, 54, 97},
                                {194, 61, 90},  {196, 66, 85}};
        for (const auto& t : table)
            QTest::newRow(qPrintable(QStringLiteral("row %1").arg(t[0]))) << t[0] << t[1] << t[2];
    }
    void silhouette() {
        QFETCH(int, row);
        QFETCH(int, left);
        QFETCH(int, right);
        QCOMPARE(outlineExtent(tongue, row), std::make_pair(left, right));
    }

    // Between the rows of the table the edge runs smoothly: below the
    // shoulders it never jumps more than three pixels from one row to the next.
    void silhouetteSmooth() {
        for (int y = 21; y <= 196; ++y) {
            const auto [l0, r0] = outlineExtent(tongue, y - 1);
            const auto [l1, r1] = outlineExtent(tongue, y);
            QVERIFY2(std::abs(l1 - l0) <= 3 && std::abs(r1 - r0) <= 3,
                     qPrintable(QString::number(y)));
        }
    }

    // Two humps on top with a notch between them; the tip closes at row 196.
    void topAndBottom() {
        for (int y = 0; y < 6; ++y)
            QCOMPARE(outlineExtent(tongue, y).first, -1);
        QCOMPARE(outlineExtent(tongue, 6), std::make_pair(87, 91));
        std::vector<int> leftHump;
        for (int x = 0; x < 74; ++x)
            if (isOutline(at(tongue, x, 7)))
                leftHump.push_back(x);
        QCOMPARE(leftHump.front(), 53);
        QCOMPARE(leftHump.back(), 64);
        QCOMPARE(static_cast<int>(leftHump.size()), 12);
        for (int x = 70; x <= 76; ++x) {
            for (int y = 6; y <= 9; ++y)
                QVERIFY2(at(tongue, x, y).r > 240, "the notch is open down to row 10");
            QVERIFY(isOutline(at(tongue, x, 10)));
        }
        for (int y = 197; y < 204; ++y)
            QCOMPARE(outlineExtent(tongue, y).first, -1);
    }

    // The ink: red 10 to 60, no green or blue, (34, 0, 0) on average.
    void outlineInk() {
        long sum = 0, n = 0;
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x) {
                const Rgb c = at(tongue, x, y);
                if (!isOutline(c))
                    continue;
                QVERIFY2(c.r >= 10 && c.r <= 60,
                         qPrintable(QStringLiteral("ink %1 at %2,%3").arg(c.r).arg(x).arg(y)));
                sum += c.r;
                ++n;
            }
        QVERIFY(n > 500);
        const double mean = static_cast<double>(sum) / n;
        QVERIFY2(std::abs(mean - 34) <= 1.5, qPrintable(QString::number(mean)));
    }

    // Each part's own colours stay in its boxes, and every box has them.
    void partsInBoxes_data() {
        QTest::addColumn<QList<int>>("colours"); // packed 0xRRGGBB
        QTest::addColumn<QList<arttest::Box>>("boxes");
        QTest::addColumn<int>("least"); // pixels of those colours each box holds
        QTest::newRow("bumpy areas") << QList<int>{0xFAC8C8, 0xA26E6C}
                                     << QList<Box>{{28, 75, 38, 95}, {75, 124, 38, 98}} << 400;
        QTest::newRow("side ovals") << QList<int>{0xFEDDD9, 0x986A66}
                                    << QList<Box>{{13, 28, 37, 67}, {120, 135, 35, 68}} << 120;
        QTest::newRow("pale blotches")
            << QList<int>{0xFCCCCC}
            << QList<Box>{{40, 51, 102, 126}, {100, 118, 99, 130}, {77, 99, 158, 174}} << 40;
    }
    void partsInBoxes() {
        QFETCH(QList<int>, colours);
        QFETCH(QList<Box>, boxes);
        QFETCH(int, least);
        std::vector<int> inBox(static_cast<std::size_t>(boxes.size()), 0);
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x) {
                const Rgb c = at(tongue, x, y);
                if (!colours.contains((c.r << 16) | (c.g << 8) | c.b))
                    continue;
                bool somewhere = false;
                for (qsizetype i = 0; i < boxes.size(); ++i)
                    if (boxes[i].contains(x, y)) {
                        ++inBox[static_cast<std::size_t>(i)];
                        somewhere = true;
                    }
                QVERIFY2(somewhere,
                         qPrintable(QStringLiteral("stray part pixel at %1,%2").arg(x).arg(y)));
            }
        for (int n : inBox)
            QVERIFY2(n >= least, qPrintable(QString::number(n)));
    }

    // The blotches are the largest pale patches, and fill their boxes.
    void blotchExtents() {
        std::vector<std::vector<char>> mark(205, std::vector<char>(149, 0));
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x)
                mark[y][x] = at(tongue, x, y) == Rgb{252, 204, 204};
        const auto groups = components(mark);
        QVERIFY(groups.size() >= 3);
        std::vector<Box> found{bounds(groups[0]), bounds(groups[1]), bounds(groups[2])};
        for (const Box& b : {Box{40, 51, 102, 126}, Box{100, 118, 99, 130}, Box{77, 99, 158, 174}})
            QVERIFY2(std::find(found.begin(), found.end(), b) != found.end(),
                     qPrintable(describe(b)));
    }

    // The flesh: red dotted with light pink, about one pixel in five.
    void body() {
        int red = 0, pink = 0;
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x) {
                const Rgb c = at(tongue, x, y);
                red += c == Rgb{196, 66, 66};
                pink += c == Rgb{255, 184, 184};
            }
        QVERIFY(red > 10000);
        const double share = static_cast<double>(pink) / (red + pink);
        QVERIFY2(share > 0.15 && share < 0.25, qPrintable(QString::number(share)));
    }

    void sweetSameOutsideItsRectangle() {
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x)
                if (!changed.contains(x, y) && !(at(tongue, x, y) == at(sweet, x, y)))
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
    }

    // Inside it, only the tip, the word and the outline around the tip
    // change, and that outline stays within two pixels of the tongue's.
    void sweetChangesInside() {
        auto nearTongueOutline = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (tongue.valid(x + dx, y + dy) && isOutline(at(tongue, x + dx, y + dy)))
                        return true;
            return false;
        };
        int changedPixels = 0;
        for (int y = changed.y0; y <= changed.y1; ++y)
            for (int x = changed.x0; x <= changed.x1; ++x) {
                const Rgb s = at(sweet, x, y);
                if (s == at(tongue, x, y))
                    continue;
                ++changedPixels;
                if (isTip(s) || isLetter(s))
                    continue;
                QVERIFY2(isOutline(s) && nearTongueOutline(x, y),
                         qPrintable(QStringLiteral("unexpected change at %1,%2").arg(x).arg(y)));
            }
        QVERIFY(changedPixels > 2069);
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x)
                QVERIFY(!isTip(at(tongue, x, y)) && !isLetter(at(tongue, x, y)));
    }

    void word() {
        std::vector<Point> letters;
        for (int y = 0; y < 205; ++y)
            for (int x = 0; x < 149; ++x)
                if (isLetter(at(sweet, x, y)))
                    letters.push_back({x, y});
        QCOMPARE(bounds(letters), (Box{35, 116, 111, 128}));
        // Yellow capitals in rows 114 to 127 (the gold edge reaches row 128);
        // above them only the S's flick and the arch over the E.
        for (int y = 111; y <= 128; ++y) {
            int yellow = 0;
            for (int x = 35; x <= 116; ++x)
                yellow += at(sweet, x, y) == letterYellow;
            if (y >= 114 && y <= 127)
                QVERIFY2(yellow > 10, qPrintable(QStringLiteral("row %1").arg(y)));
            if (y == 128)
                QCOMPARE(yellow, 0);
        }
        int flick = 0, arch = 0;
        for (const Point& p : letters) {
            if (p.y > 113)
                continue;
            const bool inArch = p.x >= 105 && p.x <= 116, inS = p.x >= 35 && p.x <= 50;
            QVERIFY2(inArch || inS, qPrintable(QStringLiteral("%1,%2").arg(p.x).arg(p.y)));
            flick += inS && p.y <= 112;
            arch += inArch;
        }
        QVERIFY(flick > 0);
        QVERIFY(arch > 5);
        // Gaps after the S and after the U; the letters span their columns.
        for (int y = 111; y <= 128; ++y)
            for (int x : {51, 65})
                QVERIFY(!isLetter(at(sweet, x, y)));
        for (const auto& [first, last] :
             std::vector<std::pair<int, int>>{{35, 50}, {52, 64}, {66, 81}, {80, 97}, {98, 116}}) {
            bool a = false, b = false;
            for (int y = 111; y <= 128; ++y) {
                a = a || isLetter(at(sweet, first, y));
                b = b || isLetter(at(sweet, last, y));
            }
            QVERIFY2(a && b, qPrintable(QStringLiteral("letter %1-%2").arg(first).arg(last)));
        }
    }
};

QTEST_GUILESS_MAIN(Bitmaps)
#include "tst_bitmaps.moc"
