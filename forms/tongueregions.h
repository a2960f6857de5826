// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the tongue picture as a child names them, for those who play
// it from the keyboard without seeing it: where the sugar point is, in words.
// They follow the outline of the tongue, band by band, and the tip holds the
// whole of every sensitive zone.
#pragma once

#include "runtime/definition.h"

#include <array>
#include <vector>

namespace tongueregions {

inline constexpr const char* back = "le fond de la langue";
inline constexpr const char* middle = "le milieu de la langue";
inline constexpr const char* leftSide = "le côté gauche";
inline constexpr const char* rightSide = "le côté droit";
inline constexpr const char* nearTip = "près du bout de la langue";
inline constexpr const char* tip = "le bout de la langue";
inline constexpr const char* outside = "en dehors de la langue";

// A band of rows of the picture (top to bottom, inclusive) and the outermost
// pixels of the tongue in it (left to right, inclusive).
struct Band {
    int top;
    int bottom;
    int left;
    int right;
};

// The outline of the tongue, in bands of four rows, from the root at the top
// of the picture to the tip at the bottom. No band crosses the last row of
// the back or the first row of the tip.
// clang-format off
inline constexpr std::array<Band, 49> outline{{
    {  6,   9,  47,  97}, { 10,  13,  38, 110}, { 14,  17,  30, 119}, { 18,  21,  25, 122},
    { 22,  25,  22, 124}, { 26,  29,  20, 126}, { 30,  33,  17, 129}, { 34,  37,  14, 131},
    { 38,  41,  11, 133}, { 42,  45,   9, 135}, { 46,  49,   8, 137}, { 50,  53,   8, 138},
    { 54,  57,   8, 139}, { 58,  61,   8, 139}, { 62,  63,   9, 139}, { 64,  67,   9, 138},
    { 68,  71,  11, 137}, { 72,  75,  13, 135}, { 76,  79,  15, 134}, { 80,  83,  17, 132},
    { 84,  87,  19, 131}, { 88,  91,  20, 130}, { 92,  95,  20, 130}, { 96,  99,  20, 129},
    {100, 103,  20, 129}, {104, 107,  20, 129}, {108, 111,  21, 129}, {112, 115,  21, 129},
    {116, 119,  22, 128}, {120, 123,  22, 128}, {124, 127,  21, 128}, {128, 131,  21, 128},
    {132, 135,  21, 128}, {136, 139,  22, 128}, {140, 143,  23, 127}, {144, 147,  24, 126},
    {148, 151,  24, 125}, {152, 155,  26, 123}, {156, 159,  27, 122}, {160, 163,  29, 120},
    {164, 167,  31, 118}, {168, 171,  34, 116}, {172, 175,  36, 114}, {176, 179,  39, 111},
    {180, 183,  43, 108}, {184, 187,  47, 104}, {188, 191,  51, 100}, {192, 195,  57,  94},
    {196, 196,  66,  85},
}};
// clang-format on

// The back runs down past the widest part of the root; the sensitive zones,
// and the red around and between them, start with the row below the middle.
inline constexpr int lastRowOfBack = 63;
inline constexpr int firstRowOfTip = 152;
// Between the back and the tip, the middle third of the tongue's width.
inline constexpr int firstColumnOfMiddle = 50;
inline constexpr int lastColumnOfMiddle = 98;

// The regions of the tongue picture for its picture box, the first that
// holds a point naming it: the tip, which is the sensitive zones whole, so
// that it is heard exactly where the solution window finds sugar; near the
// tip, the rest of the outline's bands from the tip's first row down; the
// back, the two sides and the middle; and the rest of the picture, outside
// the tongue.
std::vector<runtime::Region> all();

} // namespace tongueregions
