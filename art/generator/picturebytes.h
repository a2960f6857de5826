// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn pictures as plain bytes and back: how a drawing built apart, with
// another processor's floating point, hands them over to be encoded.
#pragma once

#include "pictures.h"

#include <cstdint>
#include <vector>

namespace art {

std::vector<std::uint8_t> packPictures(const Pictures& pictures);

// Throws std::runtime_error on bytes that packPictures did not write.
Pictures unpackPictures(const std::vector<std::uint8_t>& bytes);

} // namespace art
