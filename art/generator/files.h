// SPDX-License-Identifier: GPL-3.0-or-later
// The committed files that the drawn pictures make, each in its format.
#pragma once

#include "pictures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct ArtFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<ArtFile> encodeFiles(const Pictures& pictures);

} // namespace art
