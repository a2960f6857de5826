// Uncompressed 24-bit BMP bitmap, rows bottom-up, 96 dpi.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

namespace art {

std::vector<std::uint8_t> encodeBmp(const Image& img);

// Little-endian fields, as the bitmap and icon headers store them.
inline void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace art
