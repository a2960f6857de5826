// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon of the windows: a blank window seen at a slant, in three
// images.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

// One image of the icon: palette indices row by row, top first, and the mask
// (1 where the screen shows through, or is inverted in the 2-colour image).
struct IconImage {
    int size;
    int bitsPerPixel;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> mask;
};

// 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours.
std::vector<IconImage> drawIcon();

std::vector<std::uint8_t> encodeIco(const std::vector<IconImage>& images);

// A 16-colour image as a PNG with alpha, for the windows' title bars.
std::vector<std::uint8_t> encodePng(const IconImage& image);

} // namespace art
