// SPDX-License-Identifier: GPL-3.0-or-later
// GIF89a output through giflib: one full-size image with a transparent index.
#pragma once

#include "image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace art {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // row by row, top first
    std::array<Rgb, 256> palette{};
    int transparentIndex = 0;
    int backgroundIndex = 0;
};

std::vector<std::uint8_t> encodeGif(const IndexedImage& img);

} // namespace art
