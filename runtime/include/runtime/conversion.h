// SPDX-License-Identifier: GPL-3.0-or-later
// Number conversions with the runtime's rounding and overflow rules.
#pragma once

#include <cstdint>

namespace runtime {

// To a 32-bit signed integer: to the nearest, halves to even; a result
// outside 32 bits raises the overflow error.
std::int32_t toLong(double value);

// 16-bit signed addition; a sum outside -32768 to 32767 raises the overflow error.
std::int16_t addInteger(std::int16_t a, std::int16_t b);

} // namespace runtime
