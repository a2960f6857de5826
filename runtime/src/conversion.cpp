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

// To the nearest integer of type T, halves to even (the default rounding mode).
template <class T> T roundedTo(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= double(std::numeric_limits<T>::min()) &&
          rounded <= double(std::numeric_limits<T>::max())))
        throw overflow();
    return static_cast<T>(rounded);
}

} // namespace

std::int16_t toInteger(float value) {
    return roundedTo<std::int16_t>(value);
}

std::int32_t toLong(double value) {
    return roundedTo<std::int32_t>(value);
}

std::int16_t addInteger(std::int16_t a, std::int16_t b) {
    const int sum = int(a) + int(b);
    if (sum < -32768 || sum > 32767)
        throw overflow();
    return static_cast<std::int16_t>(sum);
}

} // namespace runtime
