// SPDX-License-Identifier: GPL-3.0-or-later
// The look shared by every window: style, palette, fonts and colours.
#pragma once

#include "runtime/definition.h"

#include <QColor>
#include <QFont>

namespace runtime::detail {

// One look on every desktop, in the program's fonts, and pixel-stable layouts.
void setUpLook(const Fonts& fonts);

// A colour of the program's encoding as Qt paints it; an unknown value is the
// invalid value error.
QColor toQColor(Color color);

// A control's font; points are taken at 96 dpi.
QFont makeFont(const Font& font);

} // namespace runtime::detail
