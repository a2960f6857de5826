// SPDX-License-Identifier: GPL-3.0-or-later
#include "tip.h"

namespace art {

namespace {

// A row of the tip: its runs of yellow, left to right (a second run whose
// left end is past its right end is none).
struct Row {
    int y;
    Span first;
    Span second = {0, -1};
};

// The left arm starts lower than the right one, and stops short of the
// outline until row 156; from row 175 down the yellow fills the tip from
// edge to edge. Every row's last run meets the outline on the right.
constexpr int firstRowMeetingLeft = 156;

// clang-format off
constexpr std::array<Row, Tip::lastRow - Tip::firstRow + 1> rows{{
    {152, {121, 123}},
    {153, {114, 114}, {120, 123}},
    {154, {113, 123}},
    {155, {38, 42}, {106, 123}},
    {156, {30, 47}, {106, 122}},
    {157, {28, 48}, {103, 122}},
    {158, {29, 49}, {102, 122}},
    {159, {30, 49}, {102, 120}},
    {160, {30, 50}, {101, 120}},
    {161, {31, 51}, { 99, 120}},
    {162, {31, 53}, { 99, 119}},
    {163, {32, 54}, { 97, 119}},
    {164, {32, 55}, { 96, 117}},
    {165, {33, 56}, { 94, 117}},
    {166, {32, 57}, { 93, 116}},
    {167, {32, 58}, { 93, 116}},
    {168, {33, 59}, { 93, 115}},
    {169, {35, 60}, { 94, 115}},
    {170, {36, 61}, { 87, 114}},
    {171, {37, 62}, { 85, 113}},
    {172, {37, 69}, { 87, 113}},
    {173, {38, 70}, { 81, 112}},
    {174, {39, 72}, { 79, 112}},
    {175, {40, 111}},
    {176, {40, 110}},
    {177, {42, 109}},
    {178, {43, 109}},
    {179, {44, 108}},
    {180, {45, 107}},
    {181, {47, 106}},
    {182, {48, 105}},
    {183, {49, 104}},
    {184, {50, 103}},
    {185, {50, 102}},
    {186, {50, 101}},
    {187, {51, 100}},
    {188, {52,  99}},
    {189, {54,  97}},
    {190, {57,  95}},
    {191, {58,  95}},
    {192, {60,  93}},
    {193, {60,  91}},
    {194, {62,  89}},
    {195, {64,  87}},
    {196, {67,  84}},
    {197, {76,  82}},
}};
// clang-format on

} // namespace

bool Tip::contains(int x, int y) const {
    if (y < 0 || y >= pictureHeight)
        return false;
    for (const Span& s : runs[static_cast<std::size_t>(y)])
        if (x >= s.left && x <= s.right)
            return true;
    return false;
}

Tip yellowTip() {
    Tip tip;
    tip.outerLeft.fill(-1);
    tip.outerRight.fill(-1);
    for (const Row& row : rows) {
        const auto i = static_cast<std::size_t>(row.y);
        tip.runs[i].push_back(row.first);
        if (row.second.left <= row.second.right)
            tip.runs[i].push_back(row.second);
        if (row.y >= firstRowMeetingLeft)
            tip.outerLeft[i] = tip.runs[i].front().left;
        tip.outerRight[i] = tip.runs[i].back().right;
    }
    tip.strays = {{94, 154}, {95, 154}, {94, 155}, {95, 155}, {95, 156},
                  {91, 160}, {93, 160}, {92, 161}, {76, 168}, {81, 148}};
    return tip;
}

} // namespace art
