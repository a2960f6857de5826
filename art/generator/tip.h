// SPDX-License-Identifier: GPL-3.0-or-later
// The yellow tip of the sweet-zone picture: a U of yellow along the tip of
// the tongue, written down row by row as it was drawn to give each zone of
// the tongue its share (art_yellowtip checks the shares against the zones).
#pragma once

#include "silhouette.h"

#include <array>
#include <vector>

namespace art {

struct Point {
    int x;
    int y;
};

struct Tip {
    static constexpr int firstRow = 152;
    static constexpr int lastRow = 197;

    // Runs of yellow in each row of the picture (empty outside the tip).
    std::array<std::vector<Span>, pictureHeight> runs;
    // Where the yellow meets the outline on each side: the first and last
    // yellow pixel of the row, or -1 where the yellow stops short of the edge
    // (the top of an arm).
    std::array<int, pictureHeight> outerLeft;
    std::array<int, pictureHeight> outerRight;
    // Dots of yellow near the tip, not joined to it.
    std::vector<Point> strays;

    bool contains(int x, int y) const;
};

// The tip as it is drawn.
Tip yellowTip();

} // namespace art
