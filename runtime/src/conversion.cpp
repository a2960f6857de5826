// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/conversion.h"

#include "text.h"

#include <cmath>
#include <limits>

namespace runtime {

namespace {

Error overflow() {
    return detail::error(ErrorCode::Overflow, QStringLiteral("Dépassement de capacité"));
}

} // namespace

std::int32_t toLong(double value) {
    // To the nearest, halves to even: the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= double(std::numeric_limits<std::int32_t>::min()) &&
          rounded <= double(std::numeric_limits<std::int32_t>::max())))
        throw overflow();
    return static_cast<std::int32_t>(rounded);
}

std::int16_t addInteger(std::int16_t a, std::int16_t b) {
    const int sum = int(a) + int(b);
    if (sum < -32768 || sum > 32767)
        throw overflow();
    return static_cast<std::int16_t>(sum);
}

} // namespace runtime
