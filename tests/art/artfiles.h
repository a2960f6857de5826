// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the committed pictures, and small pixel helpers the art tests share.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTest>

#include <algorithm>
#include <vector>

namespace arttest {

inline QByteArray readArt(const QString& name) {
    QFile f(QStringLiteral(PAPILOU_ART_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return f.readAll();
}

inline quint32 le(const QByteArray& b, int offset, int size) {
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(b[offset + i]);
    return v;
}

// A picture decoded by Qt's own reader, as the program decodes it; a null
// image if it cannot be read or decoded.
inline QImage decodeArt(const QString& name) {
    QFile f(QStringLiteral(PAPILOU_ART_DIR "/") + name);
    QImage img;
    if (!f.open(QIODevice::ReadOnly) || !img.loadFromData(f.readAll()))
        return {};
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The same for the pictures no test can go on without.
inline QImage loadArt(const QString& name) {
    const QImage img = decodeArt(name);
    if (img.isNull())
        qFatal("Qt cannot read or decode %s", qPrintable(name));
    return img;
}

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline Rgb at(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(x, y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

// The dark red-black of the outlines: red 10 to 60 (we accept any dark red
// here and check the range separately), green and blue 0. The black frame has
// no red and is not outline.
inline bool isOutline(Rgb c) {
    return c.g == 0 && c.b == 0 && c.r > 0 && c.r < 100;
}

struct Box {
    int x0, x1, y0, y1;
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    friend bool operator==(const Box&, const Box&) = default;
};

inline QString describe(const Box& b) {
    return QStringLiteral("x %1-%2, y %3-%4").arg(b.x0).arg(b.x1).arg(b.y0).arg(b.y1);
}

// For QCOMPARE, which frees the string.
inline char* toString(const Box& b) {
    return QTest::toString(describe(b));
}

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
    friend bool operator<(const Point& a, const Point& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }
};

// The 8-connected groups of the marked pixels, largest first.
inline std::vector<std::vector<Point>> components(const std::vector<std::vector<char>>& mark) {
    const int h = static_cast<int>(mark.size()), w = static_cast<int>(mark[0].size());
    std::vector<std::vector<char>> seen(mark.size(), std::vector<char>(mark[0].size(), 0));
    std::vector<std::vector<Point>> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mark[y][x] || seen[y][x])
                continue;
            std::vector<Point> group{{x, y}};
            seen[y][x] = 1;
            for (std::size_t i = 0; i < group.size(); ++i)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = group[i].x + dx, ny = group[i].y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && mark[ny][nx] &&
                            !seen[ny][nx]) {
                            seen[ny][nx] = 1;
                            group.push_back({nx, ny});
                        }
                    }
            out.push_back(std::move(group));
        }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return out;
}

inline Box bounds(const std::vector<Point>& pts) {
    Box b{1 << 20, -1, 1 << 20, -1};
    for (const Point& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

} // namespace arttest

Q_DECLARE_METATYPE(arttest::Box)
