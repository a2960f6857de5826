// SPDX-License-Identifier: GPL-3.0-or-later
// The look shared by every window: style, palette, fonts and colours.
#pragma once

#include "runtime/definition.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <map>
#include <string>

namespace runtime::detail {

// Each family that has stand-ins, as it is installed: itself if it is, else
// the first of its stand-ins that is. Asked for a family that is not
// installed, Qt would have fontconfig sort every installed font for one to
// stand in, for each new font.
using Families = std::map<std::string, QString, std::less<>>;

// One look on every desktop, in the program's fonts, and pixel-stable
// layouts; the program's families, resolved once.
Families setUpLook(const Fonts& fonts);

// A colour of the program's encoding as Qt paints it; an unknown value is the
// invalid value error.
QColor toQColor(Color color);

// A control's font, in its family as installed; points are taken at 96 dpi.
QFont makeFont(const Font& font, const Families& families);

} // namespace runtime::detail
