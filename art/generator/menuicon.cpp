// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuicon.h"

#include "palette.h"

#include <algorithm>
#include <string>
#include <utility>

namespace art {

namespace {

// A picture pixel under an icon pixel, along one axis, and how much of the
// icon pixel it covers.
struct Share {
    int source;
    int amount;
};

// For each of `icon` pixels, the ones of `picture` pixels under it, where
// an icon pixel spans `step` units and a picture pixel `unit`, and icon
// pixel 0 starts `offset` units from picture pixel 0: in whole numbers, so
// that every machine draws the same bytes.
std::vector<std::vector<Share>> shares(int icon, int picture, int step, int unit, int offset) {
    std::vector<std::vector<Share>> out(static_cast<std::size_t>(icon));
    for (int t = 0; t < icon; ++t) {
        const int start = offset + t * step, end = start + step;
        for (int s = std::max(0, start / unit); s < picture && s * unit < end; ++s) {
            const int amount = std::min(end, (s + 1) * unit) - std::max(start, s * unit);
            if (amount > 0)
                out[static_cast<std::size_t>(t)].push_back({s, amount});
        }
    }
    return out;
}

// The groove down the middle of the tongue.
bool isGroove(Rgb c) {
    return c == colour::groove || c == colour::grooveDeep;
}

// The icon with a dark line of one pixel laid round it, tongue over ink: the
// line is as opaque as the tongue beside it, so its outer edge is as soft.
Grid<Rgba> outlined(const Grid<Rgba>& icon) {
    const Rgb ink{static_cast<std::uint8_t>((colour::inkDark.r + colour::inkLight.r) / 2),
                  static_cast<std::uint8_t>((colour::inkDark.g + colour::inkLight.g) / 2),
                  static_cast<std::uint8_t>((colour::inkDark.b + colour::inkLight.b) / 2)};
    Grid<Rgba> out(icon.width(), icon.height());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const Rgba c = icon.at(x, y);
            int reach = c.a;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                reach = std::max(reach, int(icon.get(x + dx, y + dy, Rgba{}).a));
            if (reach == 0)
                continue;
            auto over = [&](int tongue, int line) {
                return static_cast<std::uint8_t>((tongue * c.a + line * (reach - c.a) + reach / 2) /
                                                 reach);
            };
            out.at(x, y) = {over(c.r, ink.r), over(c.g, ink.g), over(c.b, ink.b),
                            static_cast<std::uint8_t>(reach)};
        }
    return out;
}

} // namespace

Grid<Rgba> drawMenuIcon(const Image& tongue, const Silhouette& silhouette, int size) {
    // The tongue's box in the picture.
    int left = pictureWidth, right = -1;
    for (int y = Silhouette::top; y <= Silhouette::bottom; ++y) {
        left = std::min(left, silhouette.left(y));
        right = std::max(right, silhouette.right(y));
    }
    const int sourceWidth = right - left + 1;
    const int sourceHeight = Silhouette::bottom - Silhouette::top + 1;
    // The tongue as tall as the icon but for a margin of a thirty-second at
    // the top and the bottom, as wide as its shape makes it, in the middle.
    // Smaller than the picture, its outline would come out thinner than a
    // pixel, or as a pale edge: there the tongue is a pixel smaller all round
    // and a line of a pixel is laid round it.
    const int margin = size / 32;
    const int line = size - 2 * margin < sourceHeight ? 1 : 0;
    const int height = size - 2 * (margin + line);
    // Along both axes a picture pixel spans 2 * height units and an icon
    // pixel 2 * sourceHeight: the half pixel that centres the tongue is a
    // whole number of them too.
    const int step = 2 * sourceHeight, unit = 2 * height;
    const auto columns =
        shares(size, sourceWidth, step, unit, sourceWidth * height - size * sourceHeight);
    const auto rows = shares(size, sourceHeight, step, unit, -(margin + line) * step);
    // Each icon pixel is the mean of the picture pixels under it, each by the
    // share of it that it covers, and as opaque as the share of it that the
    // tongue covers. The groove down the middle, a pixel or two wide in the
    // picture, would fade into the red of a small icon: each of its pixels
    // weighs as much as the picture pixels an icon pixel spans, and it stays
    // a line.
    const auto grooveWeight = static_cast<std::uint64_t>((sourceHeight + height - 1) / height);
    const std::uint64_t whole = static_cast<std::uint64_t>(step) * step;
    Grid<Rgba> icon(size, size);
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            std::uint64_t covered = 0, weight = 0, r = 0, g = 0, b = 0;
            for (const Share& row : rows[static_cast<std::size_t>(ty)])
                for (const Share& column : columns[static_cast<std::size_t>(tx)]) {
                    const int x = left + column.source, y = Silhouette::top + row.source;
                    if (!silhouette.inside(x, y))
                        continue;
                    const std::uint64_t amount =
                        static_cast<std::uint64_t>(column.amount) * row.amount;
                    const Rgb c = tongue.at(x, y);
                    const std::uint64_t w = amount * (isGroove(c) ? grooveWeight : 1);
                    covered += amount;
                    weight += w;
                    r += w * c.r;
                    g += w * c.g;
                    b += w * c.b;
                }
            const auto alpha = static_cast<std::uint8_t>((covered * 255 + whole / 2) / whole);
            if (alpha == 0)
                continue;
            auto mean = [&](std::uint64_t sum) {
                return static_cast<std::uint8_t>((sum + weight / 2) / weight);
            };
            icon.at(tx, ty) = {mean(r), mean(g), mean(b), alpha};
        }
    return line ? outlined(icon) : icon;
}

} // namespace art
