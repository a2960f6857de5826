// SPDX-License-Identifier: GPL-3.0-or-later
// A plain RGB raster and the few drawing helpers every picture shares.
#pragma once

#include <compare>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace art {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    auto operator<=>(const Rgb&) const = default;
};

class Image {
public:
    Image(int width, int height, Rgb fill)
        : w_(width), h_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgb& at(int x, int y) { return pixels_[index(x, y)]; }
    const Rgb& at(int x, int y) const { return pixels_[index(x, y)]; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }
    int w_;
    int h_;
    std::vector<Rgb> pixels_;
};

// A grid of small integers (part labels, masks) with the same layout as Image.
template <typename T> class Grid {
    static_assert(!std::is_same_v<T, bool>, "use char for masks");

public:
    Grid(int width, int height, T fill = T{})
        : w_(width), h_(height), cells_(static_cast<std::size_t>(width * height), fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    T& at(int x, int y) { return cells_[static_cast<std::size_t>(y * w_ + x)]; }
    const T& at(int x, int y) const { return cells_[static_cast<std::size_t>(y * w_ + x)]; }
    // Out-of-range reads give the fill value the caller names.
    T get(int x, int y, T outside) const { return contains(x, y) ? at(x, y) : outside; }

private:
    int w_;
    int h_;
    std::vector<T> cells_;
};

// Repeatable per-pixel noise in [0, 1): the drawings must come out the same on
// every run, so nothing here depends on a random device or on std::hash.
inline double noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967296.0;
}

// 4 x 4 ordered dither: the level, 0 to 15, of the pixel, whose threshold
// in [0, 1) is (level + 0.5) / 16.
inline int bayerLevel(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return m[y & 3][x & 3];
}

} // namespace art
