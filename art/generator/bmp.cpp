#include "bmp.h"

namespace art {

std::vector<std::uint8_t> encodeBmp(const Image& img) {
    constexpr std::uint32_t headers = 14 + 40;
    constexpr std::uint32_t pixelsPerMetre = 3780; // 96 dots per inch
    const std::uint32_t stride = (static_cast<std::uint32_t>(img.width()) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(img.height());
    std::vector<std::uint8_t> out;
    out.reserve(headers + dataSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, headers + dataSize);
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(img.width()));
    put32(out, static_cast<std::uint32_t>(img.height())); // positive: bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, dataSize);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    put32(out, 0);
    put32(out, 0);
    for (int y = img.height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(img.width()) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace art
