// SPDX-License-Identifier: GPL-3.0-or-later
// The 22 clickable zones of the tongue, as rectangles in twips inside the
// client area of the tongue picture box. Both game windows lay out these same
// rectangles; they differ only in the order they stack them.
#pragma once

#include <array>

namespace zones {

struct Zone {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int count = 22;

// Label13 to Label22 are the sensitive ones: the tip of the tongue.
inline constexpr int firstSensitive = 13;

// clang-format off
//                  Left   Top  Width  Height
inline constexpr std::array<Zone, count> all{{
    {"Label1",         0,     0,  2295,  2295},
    {"Label2",      1800,  2280,   495,   855},
    {"Label3",         0,  2280,   375,   855},
    {"Label4",       360,  2760,   375,   375},
    {"Label5",      1560,  2760,   255,   375},
    {"Label6",       720,  3000,   855,   255},
    {"Label7",      1680,  2640,   135,   135},
    {"Label8",       360,  2640,   255,   255},
    {"Label9",      1440,  2880,   255,   255},
    {"Label10",      720,  2880,   135,   255},
    {"Label11",      360,  2520,   135,   135},
    {"Label12",      840,  2280,   615,   255},
    {"Label13",      720,  2280,   135,   135},
    {"Label14",     1440,  2280,   135,   135},
    {"Label15",      840,  2520,   615,   495},
    {"Label16",     1440,  2400,   135,   495},
    {"Label17",     1560,  2280,   255,   375},
    {"Label18",     1560,  2640,   135,   135},
    {"Label19",      360,  2280,   375,   255},
    {"Label20",      720,  2400,   135,   495},
    {"Label21",      480,  2520,   255,   135},
    {"Label22",      600,  2640,   135,   135},
}};
// clang-format on

// Zone n (1 to count) is all[n - 1]; any other n throws std::out_of_range.
constexpr const Zone& number(int n) {
    return all.at(static_cast<std::size_t>(n - 1));
}
constexpr bool sensitive(int n) {
    return n >= firstSensitive;
}

} // namespace zones
