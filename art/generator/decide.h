// SPDX-License-Identifier: GPL-3.0-or-later
// Decisions on values computed in the processor's own floating point.
//
// What follows a sine, a cosine, an arc tangent or libm's hypot cannot be
// computed as a Strict, and comes out a few units in its last place apart
// from one build to another (fused multiply-add, x87's 80 bits, another
// libm). None of those values falls exactly on its threshold; these
// comparisons make sure that none comes near enough for that to matter. They
// refuse a value nearer its threshold than a margin far wider than any such
// difference: the generator then stops rather than draw another picture, and
// that value is to be computed as a Strict instead.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace art {

// The values compared are coordinates, distances and tones below a few
// hundred, whose differences between builds are below 1e-12; the nearest of
// today's drawing lies 7e-7 from its threshold.
inline constexpr double decisionMargin = 1e-9;

inline void refuseNear(double value, double threshold, const char* what) {
    if (std::abs(value - threshold) < decisionMargin)
        throw std::runtime_error(std::string(what) + ": " + std::to_string(value) +
                                 " lies too near its threshold for every processor to agree");
}

// value < threshold, the two clearly apart.
inline bool below(double value, double threshold, const char* what) {
    refuseNear(value, threshold, what);
    return value < threshold;
}

inline bool above(double value, double threshold, const char* what) {
    refuseNear(value, threshold, what);
    return value > threshold;
}

// The integer at or below value, which lies clearly between two integers.
inline int wholePart(double value, const char* what) {
    const double whole = std::floor(value);
    refuseNear(value, whole, what);
    refuseNear(value, whole + 1, what);
    return static_cast<int>(whole);
}

} // namespace art
