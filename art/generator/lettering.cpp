// SPDX-License-Identifier: GPL-3.0-or-later
#include "lettering.h"

#include "decide.h"
#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// A brush stroke: a polyline whose width changes along it.
struct Node {
    double x;
    double y;
    double w;
};
using Stroke = std::vector<Node>;
// The capitals keep between the cap line and the baseline; only the strokes
// listed as above (the flick of the S, the arch over the E) rise over it.
struct Glyph {
    std::vector<Stroke> body;
    std::vector<Stroke> above;
};

// Glyphs are drawn upright in a 14-unit cap height, y down, and slanted when
// rasterised; one unit is one pixel.
constexpr double capHeight = 14;
constexpr double slant = 0.21;

Stroke line(double x0, double y0, double x1, double y1, double w0, double w1) {
    return {{x0, y0, w0}, {x1, y1, w1}};
}

// An elliptical arc from angle a0 to a1 (degrees, y down, 0 = right), wide
// where the pen moves up and down and thin where it moves sideways.
Stroke arc(double cx, double cy, double rx, double ry, double a0, double a1, double thin,
           double thick, double stress = 0) {
    Stroke s;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double a = (a0 + (a1 - a0) * i / n) * std::numbers::pi / 180;
        const double w =
            thin + (thick - thin) * std::abs(std::cos(a - stress * std::numbers::pi / 180));
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a), w});
    }
    return s;
}

Glyph letterS() {
    Glyph g;
    g.body = {
        arc(6.0, 3.7, 4.4, 3.0, -25, -270, 1.6, 3.3, 20),
        arc(5.6, 10.1, 4.7, 3.35, -90, 160, 1.6, 3.4, 20),
        line(0.3, 12.4, 0.9, 10.2, 1.3, 1.6),
    };
    // the flick: the top of the S curls up above the capitals
    g.above = {line(9.8, 2.3, 10.7, 0.2, 1.5, 1.4), line(10.7, 0.2, 11.6, -2.6, 1.4, 1.1)};
    return g;
}

Glyph letterU() {
    Glyph g;
    g.body = {
        line(2.0, 0.7, 2.0, 9.6, 3.2, 3.2),       arc(5.6, 9.7, 3.6, 3.6, 180, 90, 3.2, 1.6),
        arc(5.6, 9.7, 3.6, 3.6, 90, 0, 1.6, 1.8), line(9.2, 9.7, 9.2, 0.7, 1.8, 1.8),
        line(-0.6, 0.75, 4.4, 0.75, 1.5, 1.5),    line(7.6, 0.75, 11.2, 0.75, 1.5, 1.5),
    };
    return g;
}

Glyph letterC() {
    Glyph g;
    g.body = {
        arc(6.6, 7.0, 5.7, 6.3, -55, -270, 1.6, 3.5, 0),
        arc(6.6, 7.0, 5.7, 6.3, 90, 48, 1.6, 1.7, 0),
        line(10.6, 0.9, 11.0, 4.2, 1.6, 1.5),
    };
    return g;
}

Glyph letterR() {
    Glyph g;
    g.body = {
        line(2.0, 0.7, 2.0, 13.3, 3.3, 3.3),        line(2.0, 0.8, 6.2, 0.8, 1.6, 1.6),
        arc(6.2, 3.8, 3.7, 3.0, -90, 90, 1.6, 3.1), line(6.2, 6.8, 2.0, 6.8, 1.6, 1.6),
        line(5.2, 7.0, 9.6, 13.0, 2.6, 3.0),        line(-0.6, 0.75, 3.8, 0.75, 1.5, 1.5),
        line(-0.8, 13.25, 4.6, 13.25, 1.5, 1.5),    line(8.2, 13.25, 12.0, 13.25, 1.5, 1.5),
    };
    return g;
}

Glyph letterE() {
    Glyph g;
    g.body = {
        line(2.0, 0.7, 2.0, 13.3, 3.3, 3.3),    line(-0.6, 0.8, 11.0, 0.8, 1.6, 1.6),
        line(11.0, 0.8, 11.2, 3.6, 1.5, 1.3),   line(2.0, 6.8, 8.2, 6.8, 1.6, 1.6),
        line(8.0, 5.4, 8.2, 8.2, 1.3, 1.3),     line(-0.8, 13.2, 12.0, 13.2, 1.6, 1.6),
        line(12.0, 13.2, 12.4, 10.2, 1.4, 1.3),
    };
    // the arch above the right half
    g.above = {arc(10.0, 0.2, 4.6, 2.6, 200, 340, 1.3, 1.3)};
    return g;
}

// Whether a point lies within the pen's width of the segment, the width
// changing along it.
bool onSegment(double px, double py, const Node& a, const Node& b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double w = a.w + (b.w - a.w) * t;
    return !above(std::hypot(px - a.x - t * vx, py - a.y - t * vy), w / 2, "a stroke's edge");
}

bool inStrokes(const std::vector<Stroke>& strokes, double x, double y) {
    for (const Stroke& s : strokes)
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (onSegment(x, y, s[i], s[i + 1]))
                return true;
    return false;
}

// Ink of one glyph placed with its origin at column `left`, stretched across
// by `scale`; rows from 111 to 127, the capitals from 114.
std::vector<std::array<int, 2>> rasterise(const Glyph& g, double left, double scale) {
    constexpr int top = 111, capTop = 114;
    std::vector<std::array<int, 2>> ink;
    constexpr int n = 4;
    for (int py = top; py < capTop + static_cast<int>(capHeight); ++py)
        for (int px = static_cast<int>(left) - 4; px < static_cast<int>(left) + 28; ++px) {
            int hits = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const double y = py + (sy + 0.5) / n - capTop;
                    const double x = px + (sx + 0.5) / n - left - slant * (capHeight - y);
                    if ((y >= 0 && inStrokes(g.body, x / scale, y)) ||
                        inStrokes(g.above, x / scale, y))
                        ++hits;
                }
            if (hits * 2 >= n * n)
                ink.push_back({px, py});
        }
    return ink;
}

} // namespace

void writeSucre(Image& img) {
    struct Place {
        Glyph glyph;
        int first; // first and last column of the letter with its edge
        int last;
    };
    const std::array<Place, 5> letters{{
        {letterS(), 35, 50},
        {letterU(), 52, 64},
        {letterC(), 66, 81},
        {letterR(), 80, 97},
        {letterE(), 98, 116},
    }};
    Grid<char> yellow(img.width(), img.height(), 0);
    for (const Place& p : letters) {
        // Stretch the letter across until, edge included, it spans its columns.
        bool placed = false;
        for (int step = 0; step <= 60 && !placed; ++step) {
            const double scale = 0.8 + 0.01 * step;
            std::vector<std::array<int, 2>> ink = rasterise(p.glyph, 0, scale);
            int lo = 1 << 20, hi = -(1 << 20);
            for (const auto& q : ink) {
                lo = std::min(lo, q[0]);
                hi = std::max(hi, q[0]);
            }
            // the edge adds one column on the right
            if (hi + 1 - lo != p.last - p.first)
                continue;
            for (const auto& q : ink)
                yellow.at(q[0] - lo + p.first, q[1]) = 1;
            placed = true;
        }
        if (!placed)
            throw std::runtime_error("a letter of SUCRE does not fit its columns");
    }
    // Dark gold along the lower right of every stroke, as if the letters stood
    // out of the tongue.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (yellow.at(x, y)) {
                img.at(x, y) = colour::letter;
                continue;
            }
            if (yellow.get(x - 1, y, 0) || yellow.get(x, y - 1, 0) || yellow.get(x - 1, y - 1, 0))
                img.at(x, y) = colour::letterEdge;
        }
}

} // namespace art
