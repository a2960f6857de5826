// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the tongue and of the sweet-zone picture.
#pragma once

#include "image.h"

namespace art::colour {

inline constexpr Rgb frame{0, 0, 0};
inline constexpr Rgb paper{254, 247, 255};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb tint{252, 237, 241};
// The ink of every outline alternates between two dark reds; their mean is (34, 0, 0).
inline constexpr Rgb inkDark{22, 0, 0};
inline constexpr Rgb inkLight{46, 0, 0};
inline constexpr Rgb body{196, 66, 66};
inline constexpr Rgb dot{255, 184, 184};
inline constexpr Rgb bumpLight{250, 200, 200};
inline constexpr Rgb bumpDark{162, 110, 108};
inline constexpr Rgb crack{86, 34, 36};
inline constexpr Rgb ovalLight{254, 221, 217};
inline constexpr Rgb ovalDark{152, 106, 102};
inline constexpr Rgb ovalLine{104, 58, 56};
inline constexpr Rgb groove{120, 20, 24};
inline constexpr Rgb grooveDeep{92, 10, 14};
inline constexpr Rgb grooveLight{255, 214, 214};
inline constexpr Rgb blotch{252, 204, 204};

inline constexpr Rgb tipLight{247, 211, 106};
inline constexpr Rgb tipKhaki{154, 127, 62};
inline constexpr Rgb tipOchre{147, 103, 19};
inline constexpr Rgb letter{255, 230, 60};
inline constexpr Rgb letterEdge{170, 99, 11};

} // namespace art::colour
