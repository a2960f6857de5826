// SPDX-License-Identifier: GPL-3.0-or-later
#include "silhouette.h"

#include "strict.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace art {

namespace {

struct Knot {
    int row;
    int left;
    int right;
};

// Where the edge of the tongue passes, row by row; the rows between are
// interpolated. The root (rows 50 to 62) is the widest part, the sides run
// almost straight from row 90 to 140, and the tip closes at row 196.
constexpr std::array<Knot, 22> knots{{
    {10, 45, 98},   {15, 34, 116},  {20, 26, 121},  {30, 19, 127},  {40, 12, 132},  {50, 8, 137},
    {58, 8, 139},   {70, 12, 136},  {80, 17, 132},  {90, 20, 130},  {100, 20, 129}, {110, 21, 129},
    {120, 22, 128}, {130, 21, 128}, {140, 23, 127}, {150, 25, 124}, {160, 29, 120}, {170, 35, 115},
    {180, 43, 108}, {190, 54, 97},  {194, 61, 90},  {196, 66, 85},
}};

// The two humps of the root above the notch between them.
struct HumpRow {
    int row;
    Span leftHump;
    Span rightHump;
};
constexpr std::array<HumpRow, 4> humps{{
    {6, {0, -1}, {87, 91}},
    {7, {53, 64}, {84, 94}},
    {8, {49, 67}, {81, 96}},
    {9, {47, 69}, {77, 97}},
}};

// Monotone cubic (Fritsch-Carlson) through the knots, so the edge never
// bulges past two equal knots. Some rows fall exactly half way between two
// pixels; computed as a Strict, they round the same way everywhere.
std::vector<Strict> interpolate(bool rightSide) {
    const std::size_t n = knots.size();
    std::vector<Strict> xs(n), ys(n), d(n - 1), m(n);
    for (std::size_t i = 0; i < n; ++i) {
        xs[i] = knots[i].row;
        ys[i] = rightSide ? knots[i].right : knots[i].left;
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        d[i] = (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        m[i] = (d[i - 1] * d[i] <= 0) ? Strict(0) : (d[i - 1] + d[i]) / 2;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (d[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const Strict a = m[i] / d[i], b = m[i + 1] / d[i];
        const Strict s = a * a + b * b;
        if (s > 9) {
            const Strict t = 3 / sqrt(s);
            m[i] = t * a * d[i];
            m[i + 1] = t * b * d[i];
        }
    }
    std::vector<Strict> out;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Strict h = xs[i + 1] - xs[i];
        for (int r = knots[i].row; r < knots[i + 1].row; ++r) {
            const Strict t = (r - xs[i]) / h;
            const Strict h00 = (1 + 2 * t) * (1 - t) * (1 - t), h10 = t * (1 - t) * (1 - t);
            const Strict h01 = t * t * (3 - 2 * t), h11 = t * t * (t - 1);
            out.push_back(h00 * ys[i] + h10 * h * m[i] + h01 * ys[i + 1] + h11 * h * m[i + 1]);
        }
    }
    out.push_back(ys[n - 1]);
    return out;
}

} // namespace

Silhouette::Silhouette() : rows_(pictureHeight) {
    for (const HumpRow& h : humps) {
        if (h.leftHump.left <= h.leftHump.right)
            rows_[static_cast<std::size_t>(h.row)].push_back(h.leftHump);
        rows_[static_cast<std::size_t>(h.row)].push_back(h.rightHump);
    }
    const std::vector<Strict> lefts = interpolate(false), rights = interpolate(true);
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        const int row = knots.front().row + static_cast<int>(i);
        rows_[static_cast<std::size_t>(row)].push_back(
            {static_cast<int>(std::lround(lefts[i].value())),
             static_cast<int>(std::lround(rights[i].value()))});
    }
}

const std::vector<Span>& Silhouette::runsOf(int y) const {
    if (y < 0 || y >= pictureHeight || rows_[static_cast<std::size_t>(y)].empty())
        throw std::out_of_range("row " + std::to_string(y) + " lies outside the tongue");
    return rows_[static_cast<std::size_t>(y)];
}

bool Silhouette::inside(int x, int y) const {
    if (y < 0 || y >= pictureHeight)
        return false;
    for (const Span& s : rows_[static_cast<std::size_t>(y)])
        if (x >= s.left && x <= s.right)
            return true;
    return false;
}

} // namespace art
