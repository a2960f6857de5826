// SPDX-License-Identifier: GPL-3.0-or-later
// The menu icon against the tongue picture it is cut from: at each size of
// the theme a square, transparent around the tongue, which fills its height
// and keeps its shape, place and colours; the outline and the groove down the
// middle still seen at the smallest sizes; and the scalable icon the largest.
#include "artfiles.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace arttest;

namespace {

// The tongue of the picture: everything its outline encloses. The paper is
// what a fill from the corner reaches without crossing the outline.
struct Tongue {
    QImage picture = loadArt("langue.bmp");
    std::vector<std::vector<char>> inside;
    int left = 0, right = 0, top = 0, bottom = 0;

    Tongue() {
        const int w = picture.width(), h = picture.height();
        std::vector<std::vector<char>> paper(h, std::vector<char>(w, 0));
        std::vector<Point> todo{{1, 1}};
        paper[1][1] = 1;
        while (!todo.empty()) {
            const Point p = todo.back();
            todo.pop_back();
            for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                const int x = p.x + d.x, y = p.y + d.y;
                if (x >= 0 && y >= 0 && x < w && y < h && !paper[y][x] &&
                    !isOutline(at(picture, x, y))) {
                    paper[y][x] = 1;
                    todo.push_back({x, y});
                }
            }
        }
        inside.assign(h, std::vector<char>(w, 0));
        std::vector<Point> all;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!paper[y][x]) {
                    inside[y][x] = 1;
                    all.push_back({x, y});
                }
        const Box b = bounds(all);
        left = b.x0, right = b.x1, top = b.y0, bottom = b.y1;
    }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

const Tongue& tongue() {
    static const Tongue t;
    return t;
}

// Where the tongue lies in the icon of that size: as tall as the icon but
// for a margin of a thirty-second at the top and the bottom, as wide as its
// shape makes it, in the middle. An icon smaller than the picture has a line
// of a pixel round the tongue, inside that box.
struct Placed {
    int size, margin, line, top, height;
    double width, left;
    explicit Placed(int n) : size(n), margin(n / 32) {
        line = n - 2 * margin < tongue().height() ? 1 : 0;
        top = margin + line;
        height = n - 2 * top;
        width = double(height) * tongue().width() / tongue().height();
        left = (n - width) / 2;
    }
    bool tongueRow(int row) const { return row >= top && row < top + height; }
    // The picture rows under an icon row, each with the share of the icon
    // row it covers.
    std::vector<std::pair<int, double>> pictureRows(int row) const {
        const double from = double(row - top) * tongue().height() / height;
        const double to = double(row - top + 1) * tongue().height() / height;
        std::vector<std::pair<int, double>> rows;
        for (int r = std::max(0, int(std::floor(from))); r < to && r < tongue().height(); ++r) {
            const double share = (std::min(to, r + 1.0) - std::max(from, double(r))) / (to - from);
            if (share > 0)
                rows.push_back({tongue().top + r, share});
        }
        return rows;
    }
    // The width of the tongue in the icon row, in icon pixels, and the mean of
    // its columns in the picture.
    std::pair<double, double> widthAndMiddle(int row) const {
        double covered = 0, sum = 0;
        for (const auto& [py, share] : pictureRows(row))
            for (int px = 0; px < tongue().picture.width(); ++px)
                if (tongue().inside[py][px]) {
                    covered += share;
                    sum += share * px;
                }
        return {covered * width / tongue().width(), covered ? sum / covered : 0};
    }
    // An icon column of a picture column's centre.
    double iconColumn(double pictureX) const {
        return left + (pictureX + 0.5 - tongue().left) * width / tongue().width();
    }
};

int brightness(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

// The columns of the row inside the tongue by at least `depth` opaque pixels
// on both sides.
std::vector<int> interior(const QImage& icon, int y, int depth) {
    std::vector<int> xs;
    for (int x = 0; x < icon.width(); ++x) {
        bool deep = true;
        for (int d = -depth; d <= depth && deep; ++d)
            deep = x + d >= 0 && x + d < icon.width() && qAlpha(icon.pixel(x + d, y)) == 255;
        if (deep)
            xs.push_back(x);
    }
    return xs;
}

} // namespace

class MenuIcon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The fill stopped at the outline: the tongue is the picture's, not
        // the whole picture or nothing.
        QCOMPARE(tongue().height(), 191);
        QVERIFY(tongue().width() > 100 && tongue().width() < 140);
    }

    void eachSize_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    // A square of its size with transparency, transparent but for the tongue
    // and its line: each row of the icon covers, as a share of its pixels,
    // the width of the tongue in the picture rows under it and of the line
    // on either side, centred where they are; the colours are the tongue's
    // reds, none of the paper.
    void eachSize() {
        QFETCH(int, size);
        const QString file = QStringLiteral("papilou-menu-%1.png").arg(size);
        const QImage icon = decodeArt(file);
        QVERIFY2(!icon.isNull(), qPrintable("Qt cannot read or decode " + file));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(QImage(QStringLiteral(PAPILOU_ART_DIR "/") + file).hasAlphaChannel());
        const Placed placed(size);
        QStringList wrong;
        int steep = 0;
        for (int y = 0; y < size; ++y) {
            double covered = 0, moment = 0;
            for (int x = 0; x < size; ++x) {
                const QRgb c = icon.pixel(x, y);
                const double a = qAlpha(c) / 255.0;
                covered += a;
                moment += a * (x + 0.5);
                if (qAlpha(c) == 255 && (qRed(c) < qGreen(c) || qRed(c) < qBlue(c)))
                    wrong << QStringLiteral("(%1, %2) is %3, no red of the tongue")
                                 .arg(x)
                                 .arg(y)
                                 .arg(QColor(c).name());
            }
            if (y < placed.margin || y >= size - placed.margin) {
                if (covered != 0)
                    wrong << QStringLiteral("row %1, in the margin, is drawn").arg(y);
                continue;
            }
            if (!placed.tongueRow(y)) {
                if (covered == 0)
                    wrong << QStringLiteral("row %1, the line above or below, is empty").arg(y);
                continue;
            }
            const auto [width, middle] = placed.widthAndMiddle(y);
            const double above = placed.tongueRow(y - 1) ? placed.widthAndMiddle(y - 1).first : 0;
            const double below = placed.tongueRow(y + 1) ? placed.widthAndMiddle(y + 1).first : 0;
            // Where the tongue's sides are steep, the line on either side is
            // a pixel wide; at the humps and the tip it follows the rows
            // above and below.
            if (placed.line && (std::abs(above - width) > 1 || std::abs(below - width) > 1))
                continue;
            ++steep;
            const double expected = width + 2 * placed.line;
            if (std::abs(covered - expected) > 0.5)
                wrong << QStringLiteral("row %1 covers %2 pixels, the tongue %3")
                             .arg(y)
                             .arg(covered)
                             .arg(expected);
            const double centre = placed.iconColumn(middle);
            if (covered >= 1 && std::abs(moment / covered - centre) > 0.5)
                wrong << QStringLiteral("row %1 centred at %2, the tongue at %3")
                             .arg(y)
                             .arg(moment / covered)
                             .arg(centre);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        QVERIFY2(steep >= placed.height / 3,
                 qPrintable(QStringLiteral("%1 rows of %2").arg(steep).arg(placed.height)));
    }

    // The lines that tell a tongue from a red blob, a pixel or two wide in
    // the picture, stay lines in the smallest icon: across the flat of the
    // tongue, below its bumps and above its tip, the outline is darker than
    // the red inside it, and the darkest pixel inside is the groove.
    void theLinesStay_data() { eachSize_data(); }
    void theLinesStay() {
        QFETCH(int, size);
        const QImage icon = loadArt(QStringLiteral("papilou-menu-%1.png").arg(size));
        const Placed placed(size);
        // Inside the line, the outline, doubled on the right, and the pixel
        // beside it.
        const int depth =
            placed.line + 1 + (3 * placed.height + tongue().height() - 1) / tongue().height();
        QStringList wrong;
        int rows = 0;
        for (int y = 0; y < size; ++y) {
            const auto under = placed.pictureRows(y);
            if (under.empty() || under.front().first < 110 || under.back().first >= 176)
                continue;
            ++rows;
            const std::vector<int> inner = interior(icon, y, depth);
            QVERIFY(!inner.empty());
            double mean = 0;
            int darkest = inner.front();
            for (int x : inner) {
                mean += brightness(icon.pixel(x, y));
                if (brightness(icon.pixel(x, y)) < brightness(icon.pixel(darkest, y)))
                    darkest = x;
            }
            mean /= inner.size();
            // The outline: the outermost pixels at least half opaque.
            int edgeLeft = 0, edgeRight = size - 1;
            while (qAlpha(icon.pixel(edgeLeft, y)) < 128)
                ++edgeLeft;
            while (qAlpha(icon.pixel(edgeRight, y)) < 128)
                --edgeRight;
            for (int x : {edgeLeft, edgeRight})
                if (brightness(icon.pixel(x, y)) > 0.75 * mean)
                    wrong << QStringLiteral("outline (%1, %2) %3 beside a red of %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(brightness(icon.pixel(x, y)))
                                 .arg(mean);
            // Where the groove runs in the picture rows under the icon row.
            double groove = 0;
            for (const auto& [py, share] : under) {
                // Darker than the red of the flesh: the groove and its shade.
                double sum = 0;
                int n = 0;
                for (int px = tongue().left + 3; px <= tongue().right - 3; ++px)
                    if (tongue().inside[py][px - 3] && tongue().inside[py][px + 3] &&
                        brightness(tongue().picture.pixel(px, py)) < 300) {
                        sum += px;
                        ++n;
                    }
                QVERIFY2(n > 0, qPrintable(QStringLiteral("no groove in row %1").arg(py)));
                groove += share * sum / n;
            }
            const double expected = placed.iconColumn(groove);
            if (std::abs(darkest + 0.5 - expected) > 1)
                wrong << QStringLiteral("row %1: darkest at %2, the groove at %3")
                             .arg(y)
                             .arg(darkest)
                             .arg(expected);
        }
        QVERIFY(rows >= size / 4);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // The scalable icon holds the largest: drawn at its own size it is that
    // PNG, and twice as large it is as transparent around the tongue.
    void scalableIcon() {
        QSvgRenderer svg(readArt("papilou-menu.svg"));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), QSize(256, 256));
        const QImage png =
            loadArt("papilou-menu-256.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int scale : {1, 2}) {
            QImage drawn(256 * scale, 256 * scale, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            svg.render(&painter);
            painter.end();
            if (scale == 1) {
                QCOMPARE(drawn, png);
                continue;
            }
            // Twice as large, nothing is drawn beyond a pixel of the PNG from
            // the tongue.
            auto clearAround = [&](int px, int py) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (png.rect().contains(px + dx, py + dy) &&
                            qAlpha(png.pixel(px + dx, py + dy)) != 0)
                            return false;
                return true;
            };
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (qAlpha(drawn.pixel(x, y)) != 0 && clearAround(x / 2, y / 2))
                        QFAIL(qPrintable(
                            QStringLiteral("(%1, %2) drawn outside the tongue").arg(x).arg(y)));
        }
    }
};

QTEST_GUILESS_MAIN(MenuIcon)
#include "tst_menuicon.moc"
