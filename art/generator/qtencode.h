// SPDX-License-Identifier: GPL-3.0-or-later
// The formats Qt writes for us: the 24-bit bitmaps of the tongue, and PNG.
#pragma once

#include "icon.h"
#include "image.h"
#include "menuicon.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace art {

// The file Qt's writer for the format makes of the image; fails loudly if Qt
// cannot write it.
std::vector<std::uint8_t> encodeWithQt(const QImage& image, const char* format);

// Uncompressed 24-bit BMP bitmap, rows bottom-up, 96 dpi.
std::vector<std::uint8_t> encodeBmp(const Image& img);

// A 16-colour icon image as a PNG with alpha, for the windows' title bars.
std::vector<std::uint8_t> encodePng(const IconImage& img);

// The menu icon as a PNG with alpha.
std::vector<std::uint8_t> encodeMenuPng(const Grid<Rgba>& icon);

// The scalable menu icon: an SVG of the icon's size that holds its PNG.
std::vector<std::uint8_t> encodeMenuSvg(const Grid<Rgba>& icon);

} // namespace art
