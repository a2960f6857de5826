// SPDX-License-Identifier: GPL-3.0-or-later
// The menu icon: the tongue of the tongue picture, cut out of its paper, at
// each size a menu and a software centre show, and scalable.
#pragma once

#include "image.h"
#include "silhouette.h"

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

namespace art {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0; // 0: transparent, 255: opaque
    auto operator<=>(const Rgba&) const = default;
};

// The sizes of the desktop's icon theme it is drawn at, in pixels.
inline constexpr std::array<int, 8> menuIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The tongue upright in a square of that many pixels, as tall as the square
// but for a margin of a thirty-second, centred across it, transparent around.
Grid<Rgba> drawMenuIcon(const Image& tongue, const Silhouette& silhouette, int size);

} // namespace art
