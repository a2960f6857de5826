// SPDX-License-Identifier: GPL-3.0-or-later
// The program's four windows as the display suites find them on the X
// server, by the titles their definitions give them, and the twips of the
// program's positions and sizes, 15 to a pixel.
#pragma once

#include "support/definitions.h"

#include <QString>

namespace display {

inline const QString solutionTitle = support::titleOf("formacceuil");
inline const QString mainTitle = support::titleOf("formpetite");
inline const QString helpTitle = support::titleOf("Formhelp");
inline const QString aboutTitle = support::titleOf("formpropos");

inline constexpr int twipsPerPixel = 15;

} // namespace display
