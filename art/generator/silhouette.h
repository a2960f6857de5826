// SPDX-License-Identifier: GPL-3.0-or-later
// The outer edge of the tongue: which pixels of each row lie inside it.
#pragma once

#include <vector>

namespace art {

inline constexpr int pictureWidth = 149;
inline constexpr int pictureHeight = 205;

struct Span {
    int left;
    int right;
};

class Silhouette {
public:
    Silhouette();

    static constexpr int top = 6;
    static constexpr int bottom = 196;

    // The outermost pixels of the row inside the edge; a row the tongue does
    // not reach throws std::out_of_range.
    int left(int y) const { return runsOf(y).front().left; }
    int right(int y) const { return runsOf(y).back().right; }
    bool inside(int x, int y) const;

private:
    // The runs of a row of the tongue inside the edge, left to right: two in
    // the rows of the humps above the notch, one below.
    const std::vector<Span>& runsOf(int y) const;

    std::vector<std::vector<Span>> rows_;
};

} // namespace art
