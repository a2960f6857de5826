// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon of the windows: its directory, its three images decoded
// field by field, and the PNG exports of the 16-colour images.
#include "artfiles.h"

#include <QTest>

#include <algorithm>
#include <functional>

using namespace arttest;

namespace {

const QList<QRgb> standard16{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                             0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                             0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// One image of the icon, decoded: colours (RGB) and mask, top row first.
struct IconImage {
    int size = 0;
    int bits = 0;
    QList<QRgb> palette;
    std::vector<QRgb> colour;
    std::vector<int> index;
    std::vector<bool> mask;
};

IconImage decode(const QByteArray& ico, int entry) {
    const int dir = 6 + 16 * entry;
    IconImage img;
    img.size = static_cast<quint8>(ico[dir]);
    const int offset = static_cast<int>(le(ico, dir + 12, 4));
    img.bits = static_cast<int>(le(ico, offset + 14, 2));
    const int colours = 1 << img.bits;
    for (int i = 0; i < colours; ++i) {
        const int p = offset + 40 + 4 * i;
        img.palette << ((static_cast<quint8>(ico[p + 2]) << 16) |
                        (static_cast<quint8>(ico[p + 1]) << 8) | static_cast<quint8>(ico[p]));
    }
    const int xorStride = ((img.size * img.bits + 31) / 32) * 4,
              andStride = ((img.size + 31) / 32) * 4;
    const int xorStart = offset + 40 + 4 * colours, andStart = xorStart + xorStride * img.size;
    for (int y = 0; y < img.size; ++y)
        for (int x = 0; x < img.size; ++x) {
            const int row = img.size - 1 - y; // bottom-up
            const int bit = x * img.bits;
            const quint8 byte = static_cast<quint8>(ico[xorStart + row * xorStride + bit / 8]);
            const int v = (byte >> (8 - img.bits - bit % 8)) & (colours - 1);
            const quint8 m = static_cast<quint8>(ico[andStart + row * andStride + x / 8]);
            img.index.push_back(v);
            img.colour.push_back(img.palette[v]);
            img.mask.push_back((m >> (7 - x % 8)) & 1);
        }
    return img;
}

Box boundsOf(const IconImage& img, const std::function<bool(int)>& pick) {
    std::vector<Point> pts;
    for (int i = 0; i < img.size * img.size; ++i)
        if (pick(i))
            pts.push_back({i % img.size, i / img.size});
    return bounds(pts);
}

} // namespace

class Icon : public QObject {
    Q_OBJECT

    QByteArray ico = readArt("papilou.ico");

private slots:
    void directory_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("bits");
        QTest::newRow("30001") << 0 << 32 << 2 << 1;
        QTest::newRow("30002") << 1 << 32 << 16 << 4;
        QTest::newRow("30003") << 2 << 16 << 16 << 4;
    }
    void directory() {
        QFETCH(int, entry);
        QFETCH(int, size);
        QFETCH(int, colours);
        QFETCH(int, bits);
        QCOMPARE(le(ico, 0, 2), 0u);
        QCOMPARE(le(ico, 2, 2), 1u); // an icon, not a cursor
        QCOMPARE(le(ico, 4, 2), 3u);
        const int d = 6 + 16 * entry;
        QCOMPARE(static_cast<int>(le(ico, d, 1)), size);
        QCOMPARE(static_cast<int>(le(ico, d + 1, 1)), size);
        QCOMPARE(static_cast<int>(le(ico, d + 2, 1)), colours);
        QCOMPARE(le(ico, d + 3, 1), 0u);
        QCOMPARE(le(ico, d + 4, 2), 1u);
        QCOMPARE(static_cast<int>(le(ico, d + 6, 2)), bits);
        const int bytes = static_cast<int>(le(ico, d + 8, 4)),
                  offset = static_cast<int>(le(ico, d + 12, 4));
        const int stride = ((size * bits + 31) / 32) * 4, maskStride = ((size + 31) / 32) * 4;
        QCOMPARE(bytes, 40 + 4 * colours + (stride + maskStride) * size);
        // the images follow the directory one after the other
        int expected = 6 + 16 * 3;
        for (int e = 0; e < entry; ++e)
            expected += static_cast<int>(le(ico, 6 + 16 * e + 8, 4));
        QCOMPARE(offset, expected);
        if (entry == 2)
            QCOMPARE(static_cast<int>(ico.size()), offset + bytes);
        // the bitmap header of the image
        QCOMPARE(le(ico, offset, 4), 40u);
        QCOMPARE(static_cast<int>(le(ico, offset + 4, 4)), size);
        QCOMPARE(static_cast<int>(le(ico, offset + 8, 4)), 2 * size); // colours and mask
        QCOMPARE(le(ico, offset + 12, 2), 1u);
        QCOMPARE(static_cast<int>(le(ico, offset + 14, 2)), bits);
        QCOMPARE(le(ico, offset + 16, 4), 0u);
    }

    void colourImages_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<arttest::Box>("window");
        QTest::addColumn<arttest::Box>("shadow");
        QTest::newRow("30002") << 1 << Box{5, 22, 6, 26} << Box{23, 28, 21, 25};
        QTest::newRow("30003") << 2 << Box{2, 11, 3, 13} << Box{12, 14, 10, 12};
    }
    void colourImages() {
        QFETCH(int, entry);
        QFETCH(Box, window);
        QFETCH(Box, shadow);
        const IconImage img = decode(ico, entry);
        QCOMPARE(img.palette, standard16);
        for (int i = 0; i < img.size * img.size; ++i)
            if (img.mask[i])
                QCOMPARE(img.index[i], 0); // transparent: the screen shows unchanged
        const QList<QRgb> drawn{0x000000, 0xFFFFFF, 0x00FFFF, 0xC0C0C0, 0x808080};
        for (int i = 0; i < img.size * img.size; ++i)
            if (!img.mask[i])
                QVERIFY(drawn.contains(img.colour[i]));
        QCOMPARE(boundsOf(img, [&](int i) { return !img.mask[i] && img.colour[i] != 0x808080; }),
                 window);
        QCOMPARE(boundsOf(img, [&](int i) { return !img.mask[i] && img.colour[i] == 0x808080; }),
                 shadow);
        for (QRgb c : drawn)
            QVERIFY(std::find(img.colour.begin(), img.colour.end(), c) != img.colour.end());
        // the title bar lies above the silver line, both inside the window
        const Box bar =
            boundsOf(img, [&](int i) { return !img.mask[i] && img.colour[i] == 0x00FFFF; });
        const Box line =
            boundsOf(img, [&](int i) { return !img.mask[i] && img.colour[i] == 0xC0C0C0; });
        QVERIFY(bar.y0 < line.y0 && bar.y0 > window.y0);
    }

    // The 2-colour image is the 16-colour one in black and white, and its
    // background inverts the screen.
    void monochrome() {
        const IconImage mono = decode(ico, 0), colour = decode(ico, 1);
        QCOMPARE(mono.palette, (QList<QRgb>{0x000000, 0xFFFFFF}));
        QCOMPARE(mono.mask, colour.mask);
        for (int i = 0; i < 32 * 32; ++i) {
            if (mono.mask[i]) {
                QCOMPARE(mono.index[i], 1);
                continue;
            }
            const bool light = colour.colour[i] == 0xFFFFFF || colour.colour[i] == 0x00FFFF ||
                               colour.colour[i] == 0xC0C0C0;
            QCOMPARE(mono.colour[i], light ? 0xFFFFFFu : 0x000000u);
        }
    }

    void pngExports_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("entry");
        QTest::newRow("32") << "papilou-32.png" << 1;
        QTest::newRow("16") << "papilou-16.png" << 2;
    }
    void pngExports() {
        QFETCH(QString, file);
        QFETCH(int, entry);
        const IconImage img = decode(ico, entry);
        const QImage png = loadArt(file);
        QCOMPARE(png.size(), QSize(img.size, img.size));
        for (int y = 0; y < img.size; ++y)
            for (int x = 0; x < img.size; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * img.size + x);
                const QRgb p = png.pixel(x, y);
                if (img.mask[i])
                    QCOMPARE(qAlpha(p), 0);
                else
                    QCOMPARE(p, 0xFF000000u | img.colour[i]);
            }
    }
};

QTEST_GUILESS_MAIN(Icon)
#include "tst_icon.moc"
