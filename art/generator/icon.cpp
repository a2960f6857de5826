// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon.h"

#include <array>
#include <stdexcept>
#include <string>

namespace art {

namespace {

// Little-endian fields, as the icon headers store them.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

enum : std::uint8_t { Black = 0, Silver = 7, Grey = 8, Cyan = 14, White = 15, Clear = 255 };

struct Layout {
    int size;
    int left, right; // columns of the window
    int top, height; // first row of the left end, rows of the window at each column
    int stepWidth;   // the top and bottom edges fall one row every stepWidth columns
    int titleRows;   // rows of the title bar
    bool dividers;   // black edges between the steps of the title bar
    int shadowLeft, shadowRight, shadowTop, shadowBottom;
};

std::vector<std::uint8_t> drawWindow(const Layout& l) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(l.size * l.size), Clear);
    auto put = [&](int x, int y, std::uint8_t c) {
        px[static_cast<std::size_t>(y * l.size + x)] = c;
    };
    // the shadow first: the window stands in front of it
    // a wedge cast to the right of the lower corner
    const int shadowWidth = l.shadowRight - l.shadowLeft + 1;
    for (int x = l.shadowLeft; x <= l.shadowRight; ++x) {
        const int t = l.shadowTop + (x - l.shadowLeft) * 2 / shadowWidth;
        for (int y = t; y <= l.shadowBottom; ++y)
            put(x, y, Grey);
    }
    for (int x = l.left; x <= l.right; ++x) {
        const int drop = (x - l.left) / l.stepWidth;
        const int top = l.top + drop, bottom = top + l.height - 1;
        const bool stepEdge = x > l.left && (x - l.left) % l.stepWidth == 0;
        for (int y = top; y <= bottom; ++y) {
            std::uint8_t c = White;
            if (y == top || y == bottom || x == l.left || x == l.right)
                c = Black;
            else if (y <= top + l.titleRows)
                c = stepEdge && l.dividers ? Black : Cyan;
            else if (y == top + l.titleRows + 1)
                c = Silver;
            put(x, y, c);
        }
        // close the staircase: each step down gets a black riser
        if (stepEdge)
            put(x, top - 1, Black);
    }
    return px;
}

std::uint32_t rowBytes(int width, int bits) {
    return ((static_cast<std::uint32_t>(width * bits) + 31) / 32) * 4;
}

std::vector<std::uint8_t> encodeImage(const IconImage& img) {
    const int colours = 1 << img.bitsPerPixel;
    const std::uint32_t xorRow = rowBytes(img.size, img.bitsPerPixel),
                        andRow = rowBytes(img.size, 1);
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(img.size));
    put32(out, static_cast<std::uint32_t>(img.size * 2)); // colour image and mask
    put16(out, 1);
    put16(out, static_cast<unsigned>(img.bitsPerPixel));
    put32(out, 0);
    put32(out, (xorRow + andRow) * static_cast<std::uint32_t>(img.size));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const auto& c = img.bitsPerPixel == 1 ? (i ? vga[White] : vga[Black])
                                              : vga[static_cast<std::size_t>(i)];
        out.push_back(c[2]);
        out.push_back(c[1]);
        out.push_back(c[0]);
        out.push_back(0);
    }
    auto packRows = [&](const std::vector<std::uint8_t>& values, int bits, std::uint32_t stride) {
        // Each row is packed in place at the end of the output, bottom row first.
        for (int y = img.size - 1; y >= 0; --y) {
            const std::size_t row = out.size();
            out.resize(row + stride, 0);
            for (int x = 0; x < img.size; ++x) {
                const unsigned v = values[static_cast<std::size_t>(y * img.size + x)];
                const int bit = x * bits;
                out[row + static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
            }
        }
    };
    packRows(img.pixels, img.bitsPerPixel, xorRow);
    packRows(img.mask, 1, andRow);
    return out;
}

IconImage colourImage(const Layout& l) {
    IconImage img{l.size, 4, drawWindow(l), {}};
    img.mask.resize(img.pixels.size());
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        img.mask[i] = img.pixels[i] == Clear;
        if (img.mask[i])
            img.pixels[i] = Black;
    }
    return img;
}

} // namespace

std::vector<IconImage> drawIcon() {
    const Layout big{32, 5, 22, 6, 18, 5, 3, true, 23, 28, 21, 25};
    const Layout small{16, 2, 11, 3, 9, 4, 2, false, 12, 14, 10, 12};
    std::vector<IconImage> images;
    const IconImage colour32 = colourImage(big);
    // In black and white the bar and the line go white, the shadow black, and
    // the background inverts what lies under it.
    IconImage mono{32, 1, colour32.pixels, colour32.mask};
    for (std::size_t i = 0; i < mono.pixels.size(); ++i) {
        const std::uint8_t c = colour32.pixels[i];
        mono.pixels[i] = mono.mask[i] ? 1 : ((c == White || c == Cyan || c == Silver) ? 1 : 0);
    }
    images.push_back(mono);
    images.push_back(colour32);
    images.push_back(colourImage(small));
    return images;
}

std::vector<std::uint8_t> encodeIco(const std::vector<IconImage>& images) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const IconImage& img : images)
        bodies.push_back(encodeImage(img));
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(images[i].size));
        out.push_back(static_cast<std::uint8_t>(images[i].size));
        out.push_back(static_cast<std::uint8_t>(1 << images[i].bitsPerPixel));
        out.push_back(0);
        put16(out, 1);
        put16(out, static_cast<unsigned>(images[i].bitsPerPixel));
        put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& b : bodies)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace art
