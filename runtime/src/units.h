// SPDX-License-Identifier: GPL-3.0-or-later
// Twips and pixels: layouts are in twips, 15 to a pixel, whatever the
// desktop's dpi setting.
#pragma once

#include "runtime/definition.h"

#include <QRect>

#include <cmath>

namespace runtime::detail {

inline constexpr int twipsPerPixel = 15;

inline int px(double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline QRect px(const Rect& r) {
    return {px(r.left), px(r.top), px(r.width), px(r.height)};
}

} // namespace runtime::detail
