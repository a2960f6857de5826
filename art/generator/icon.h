// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon of the windows: a blank window seen at a slant, in three
// images.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace art {

// The standard 16-colour palette, in its usual order, that the images index.
inline constexpr std::array<std::array<std::uint8_t, 3>, 16> vga{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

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

} // namespace art
