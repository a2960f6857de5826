// SPDX-License-Identifier: GPL-3.0-or-later
// The happy and the unhappy face: GIF structure read back with giflib,
// transparency as Qt's reader sees it, and the drawing in its boxes.
#include "artfiles.h"

#include <QTest>

#include <cstring>

#include <gif_lib.h>

#include <memory>
#include <set>

using namespace arttest;

namespace {

struct GifInMemory {
    QByteArray bytes;
    int offset = 0;
};

int readBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<GifInMemory*>(gif->UserData);
    const int n = std::min(length, static_cast<int>(in->bytes.size()) - in->offset);
    std::memcpy(out, in->bytes.constData() + in->offset, static_cast<std::size_t>(n));
    in->offset += n;
    return n;
}

struct CloseGif {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using Gif = std::unique_ptr<GifFileType, CloseGif>;

Gif slurp(GifInMemory& in) {
    int error = 0;
    Gif gif(DGifOpen(&in, readBytes, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return nullptr;
    return gif;
}

} // namespace

class Faces : public QObject {
    Q_OBJECT

private slots:
    void structure_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("transparentIndex");
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("background"); // packed 0xRRGGBB
        QTest::addColumn<int>("backgroundPixels");
        QTest::addColumn<int>("transparentPixels");
        QTest::newRow("happy") << "content.gif" << 67 << 46 << 241 << 47 << 0xCFCFCF << 1137 << 172;
        QTest::newRow("unhappy") << "pascontent.gif" << 43 << 42 << 118 << 50 << 0xCFC6B8 << 388
                                 << 26;
    }
    void structure() {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, transparentIndex);
        QFETCH(int, distinct);
        QFETCH(int, background);
        QFETCH(int, backgroundPixels);
        QFETCH(int, transparentPixels);

        GifInMemory in{readArt(file)};
        QCOMPARE(in.bytes.left(6), QByteArray("GIF89a"));
        Gif gif = slurp(in);
        QVERIFY(gif);
        QCOMPARE(gif->SWidth, width);
        QCOMPARE(gif->SHeight, height);
        QVERIFY(gif->SColorMap);
        QCOMPARE(gif->SColorMap->ColorCount, 256);
        QCOMPARE(gif->ImageCount, 1);
        const SavedImage& image = gif->SavedImages[0];
        QCOMPARE(image.ImageDesc.Left, 0);
        QCOMPARE(image.ImageDesc.Top, 0);
        QCOMPARE(image.ImageDesc.Width, width);
        QCOMPARE(image.ImageDesc.Height, height);
        QVERIFY(!image.ImageDesc.Interlace);
        QVERIFY(!image.ImageDesc.ColorMap);

        GraphicsControlBlock gcb{};
        QCOMPARE(DGifSavedExtensionToGCB(gif.get(), 0, &gcb), GIF_OK);
        QCOMPARE(gcb.TransparentColor, transparentIndex);
        QCOMPARE(gcb.DelayTime, 0);

        const GifColorType* table = gif->SColorMap->Colors;
        const GifColorType lav = table[transparentIndex];
        QCOMPARE((QList<int>{lav.Red, lav.Green, lav.Blue}), (QList<int>{153, 153, 204}));
        for (int i = transparentIndex + 1; i < 256; ++i)
            QCOMPARE((QList<int>{table[i].Red, table[i].Green, table[i].Blue}),
                     (QList<int>{0, 0, 0}));

        std::set<int> used;
        int bg = 0, clear = 0;
        for (int i = 0; i < width * height; ++i) {
            const int index = image.RasterBits[i];
            QVERIFY(index <= transparentIndex);
            used.insert(index);
            const GifColorType c = table[index];
            clear += index == transparentIndex;
            bg += index != transparentIndex &&
                  ((c.Red << 16) | (c.Green << 8) | c.Blue) == background;
        }
        QCOMPARE(static_cast<int>(used.size()), distinct);
        QCOMPARE(bg, backgroundPixels);
        QCOMPARE(clear, transparentPixels);

        // Qt's reader sees those pixels as transparent and the rest opaque.
        const QImage q = loadArt(file);
        QCOMPARE(q.size(), QSize(width, height));
        int seeThrough = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                seeThrough += qAlpha(q.pixel(x, y)) == 0;
        QCOMPARE(seeThrough, transparentPixels);
    }

    // Colours of the drawing and where they may appear.
    void shapes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QList<arttest::Box>>("boxes");
        QTest::newRow("happy: white teeth in the grin")
            << "content.gif" << 0xFFFFFF << QList<Box>{{40, 60, 16, 29}};
        QTest::newRow("happy: dark olive eyes, grin and creases") << "content.gif" << 0x4C450F
                                                                  << QList<Box>{{42, 48, 6, 10},
                                                                                {53, 59, 6, 10},
                                                                                {38, 61, 16, 29},
                                                                                {1, 30, 25, 25},
                                                                                {1, 30, 35, 35}};
        for (int c : {0xF4D12A, 0xD7CB2F, 0xF3BF20, 0xF0AC17, 0xF7F03B})
            QTest::newRow(qPrintable(QStringLiteral("happy: yellow %1").arg(c, 6, 16)))
                << "content.gif" << c
                << QList<Box>{{1, 30, 0, 44}, {30, 38, 20, 26}, {34, 66, 2, 33}};
        QTest::newRow("unhappy: dark brown eyes and mouth ends")
            << "pascontent.gif" << 0x3F2D10
            << QList<Box>{{11, 18, 17, 23}, {25, 30, 18, 21}, {13, 14, 32, 33}, {29, 30, 32, 33}};
        QTest::newRow("unhappy: darkest brown")
            << "pascontent.gif" << 0x1F1504
            << QList<Box>{{11, 18, 17, 23}, {25, 30, 18, 21}, {13, 30, 29, 33}};
        QTest::newRow("unhappy: black")
            << "pascontent.gif" << 0x000000 << QList<Box>{{11, 18, 17, 23}, {25, 30, 18, 21}};
        for (int c : {0xFFEACA, 0xFFD69A, 0xFFC671, 0xFF9900, 0xFFA928})
            QTest::newRow(qPrintable(QStringLiteral("unhappy: orange %1").arg(c, 6, 16)))
                << "pascontent.gif" << c << QList<Box>{{1, 42, 0, 41}};
    }
    void shapes() {
        QFETCH(QString, file);
        QFETCH(int, colour);
        QFETCH(QList<Box>, boxes);
        const QImage q = loadArt(file);
        int n = 0;
        for (int y = 0; y < q.height(); ++y)
            for (int x = 0; x < q.width(); ++x) {
                const QRgb c = q.pixel(x, y);
                if (qAlpha(c) == 0 || static_cast<int>(c & 0xFFFFFF) != colour)
                    continue;
                ++n;
                bool inside = false;
                for (const Box& b : boxes)
                    inside = inside || b.contains(x, y);
                QVERIFY2(inside, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        QVERIFY(n > 0);
    }

    // Everything drawn, rims included, stays in the boxes of the shapes.
    void drawnWithinShapes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("background");
        QTest::addColumn<QList<arttest::Box>>("boxes");
        QTest::newRow("happy: fist, thumb, arm, face")
            << "content.gif" << 0xCFCFCF
            << QList<Box>{{1, 30, 15, 44}, {16, 28, 0, 16}, {30, 38, 20, 26}, {34, 66, 2, 33}};
        QTest::newRow("unhappy: the disc")
            << "pascontent.gif" << 0xCFC6B8 << QList<Box>{{1, 42, 0, 41}};
    }
    void drawnWithinShapes() {
        QFETCH(QString, file);
        QFETCH(int, background);
        QFETCH(QList<Box>, boxes);
        const QImage q = loadArt(file);
        for (int y = 0; y < q.height(); ++y)
            for (int x = 0; x < q.width(); ++x) {
                const QRgb c = q.pixel(x, y);
                if (qAlpha(c) == 0 || static_cast<int>(c & 0xFFFFFF) == background)
                    continue;
                bool inside = false;
                for (const Box& b : boxes)
                    inside = inside || b.contains(x, y);
                QVERIFY2(inside, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    // The rims: lavender-grey between (115,115,154) and (144,144,192), next to
    // the see-through pixels; the unhappy face's corners are its background.
    void rims_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("happy") << "content.gif";
        QTest::newRow("unhappy") << "pascontent.gif";
    }
    void rims() {
        QFETCH(QString, file);
        const QImage q = loadArt(file);
        int rim = 0;
        for (int y = 0; y < q.height(); ++y)
            for (int x = 0; x < q.width(); ++x) {
                const QRgb c = q.pixel(x, y);
                if (qAlpha(c) != 0)
                    continue;
                bool besideRim = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!q.valid(x + dx, y + dy))
                            continue;
                        const QRgb n = q.pixel(x + dx, y + dy);
                        const bool lav = qAlpha(n) && qRed(n) == qGreen(n) && qRed(n) >= 115 &&
                                         qRed(n) <= 144 && qBlue(n) > qRed(n) + 30;
                        besideRim = besideRim || lav;
                        rim += lav;
                    }
                QVERIFY2(besideRim || x == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        QVERIFY(rim > 0);
    }
};

QTEST_GUILESS_MAIN(Faces)
#include "tst_faces.moc"
