// Uncompressed 24-bit Windows bitmap, rows bottom-up, 96 dpi.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

namespace art {

std::vector<std::uint8_t> encodeBmp(const Image& img);

} // namespace art
