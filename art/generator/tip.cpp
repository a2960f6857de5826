// SPDX-License-Identifier: GPL-3.0-or-later
#include "tip.h"

#include "zones.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>

namespace art {

namespace {

constexpr std::size_t sensitiveZones = zones::count - zones::firstSensitive + 1;

// What the fit measures of the yellow, in one vector so that the effects of
// its steps add up: the yellow in each sensitive zone, Label13 to Label22,
// then all of it, and what lies outside the sensitive zones: in Label2 only,
// in Label12 only, and anywhere else.
enum : std::size_t { Total = sensitiveZones, Label2Only, Label12Only, Elsewhere, Measures };
using Measure = std::array<int, Measures>;

// Shares of the yellow that each sensitive zone must get.
constexpr std::array<int, sensitiveZones> wanted{8, 12, 976, 236, 299, 34, 238, 233, 106, 34};
constexpr int wantedTotal = 2069;
constexpr int wantedLabel2 = 18;
constexpr int wantedLabel12 = 11;

// Zone membership of every pixel as a bit set: pixel (x, y) covers twips
// 15x to 15x + 14 across and 15y to 15y + 14 down.
struct ZoneMap {
    std::array<std::uint32_t, pictureWidth * pictureHeight> bits{};
    ZoneMap() {
        for (int z = 0; z < zones::count; ++z) {
            const zones::Zone& zone = zones::all[static_cast<std::size_t>(z)];
            for (int y = 0; y < pictureHeight; ++y)
                for (int x = 0; x < pictureWidth; ++x)
                    if (15 * x <= zone.left + zone.width - 1 && 15 * x + 14 >= zone.left &&
                        15 * y <= zone.top + zone.height - 1 && 15 * y + 14 >= zone.top)
                        bits[static_cast<std::size_t>(y * pictureWidth + x)] |= 1u << z;
        }
    }
    std::uint32_t at(int x, int y) const {
        return bits[static_cast<std::size_t>(y * pictureWidth + x)];
    }
};

const ZoneMap& zoneMap() {
    static const ZoneMap map;
    return map;
}

constexpr std::uint32_t sensitiveBits =
    ((1u << zones::count) - 1) & ~((1u << (zones::firstSensitive - 1)) - 1);
constexpr std::uint32_t bit(int label) {
    return 1u << (label - 1);
}

// One free choice of the fit: an edge position within its range.
struct Choice {
    int value;
    int lo;
    int hi;
    int preferred;
};

// The free choices, by name. Rows not listed here are fixed by the drawing:
// the tops of the arms, the inner edges and the first and last full rows.
struct Choices {
    std::array<Choice, pictureHeight> left{};  // outer edge of the left side
    std::array<Choice, pictureHeight> right{}; // outer edge of the right side
    Choice leftInner161, leftInner163, leftInner165, leftInner169;
    Choice rightInner161, rightInner163, rightArm155;

    template <typename F> void forEach(F f) {
        for (int y = Tip::firstRow; y <= Tip::lastRow; ++y) {
            if (freeLeft(y))
                f(left[static_cast<std::size_t>(y)]);
            if (freeRight(y))
                f(right[static_cast<std::size_t>(y)]);
        }
        for (Choice* c : {&leftInner161, &leftInner163, &leftInner165, &leftInner169,
                          &rightInner161, &rightInner163, &rightArm155})
            f(*c);
    }
    static bool freeLeft(int y) { return (y >= 157 && y <= 174) || (y >= 176 && y <= 196); }
    static bool freeRight(int y) {
        return y == 155 || (y >= 157 && y <= 174) || (y >= 176 && y <= 196);
    }
    int l(int y) const { return left[static_cast<std::size_t>(y)].value; }
    int r(int y) const { return right[static_cast<std::size_t>(y)].value; }
};

Tip build(const Choices& c) {
    Tip tip;
    tip.outerLeft.fill(-1);
    tip.outerRight.fill(-1);
    // The runs of a row, left to right, and where the yellow meets the outline
    // on either side: -1 where it stops short of it.
    auto row = [&](int y, std::initializer_list<Span> runs, int outerLeft, int outerRight) {
        const std::size_t i = static_cast<std::size_t>(y);
        tip.runs[i].assign(runs);
        tip.outerLeft[i] = outerLeft;
        tip.outerRight[i] = outerRight;
    };
    auto fullRow = [&](int y, int left, int right) { row(y, {{left, right}}, left, right); };
    // The right arm starts high against the edge; the left arm starts lower.
    row(152, {{121, 123}}, -1, 123);
    row(153, {{114, 114}, {120, 123}}, -1, 123);
    row(154, {{113, 123}}, -1, 123);
    row(155, {{38, 42}, {c.rightArm155.value, c.r(155)}}, -1, c.r(155));
    row(156, {{30, 47}, {106, 122}}, 30, 122);
    // Inner edges of the two arms, rows 157 to 174: the last yellow pixel of
    // the left arm and the first of the right; 0 where the fit chooses.
    struct Inner {
        int row;
        int left;
        int right;
    };
    constexpr std::array<Inner, 18> inner{{
        {157, 48, 103},
        {158, 49, 102},
        {159, 49, 102},
        {160, 50, 101},
        {161, 0, 0},
        {162, 53, 99},
        {163, 0, 0},
        {164, 55, 96},
        {165, 0, 94},
        {166, 57, 93},
        {167, 58, 93},
        {168, 59, 93},
        {169, 0, 94},
        {170, 61, 87},
        {171, 62, 85},
        {172, 69, 87},
        {173, 70, 81},
        {174, 72, 79},
    }};
    for (Inner e : inner) {
        const int y = e.row;
        if (y == 161) {
            e.left = c.leftInner161.value;
            e.right = c.rightInner161.value;
        } else if (y == 163) {
            e.left = c.leftInner163.value;
            e.right = c.rightInner163.value;
        } else if (y == 165) {
            e.left = c.leftInner165.value;
        } else if (y == 169) {
            e.left = c.leftInner169.value;
        }
        row(y, {{c.l(y), e.left}, {e.right, c.r(y)}}, c.l(y), c.r(y));
    }
    // From row 175 down the yellow fills the tip from edge to edge.
    fullRow(175, 40, 111);
    for (int y = 176; y <= 196; ++y)
        fullRow(y, c.l(y), c.r(y));
    fullRow(197, 76, 82);
    tip.strays = {{94, 154}, {95, 154}, {94, 155}, {95, 155}, {95, 156},
                  {91, 160}, {93, 160}, {92, 161}, {76, 168}, {81, 148}};
    return tip;
}

// How many yellow pixels each sensitive zone holds, all of them, and where
// those outside the sensitive zones lie; the fit and its self-check share this.
Measure countZones(const Tip& tip) {
    const ZoneMap& map = zoneMap();
    Measure v{};
    for (int y = 0; y < pictureHeight; ++y)
        for (const Span& s : tip.runs[static_cast<std::size_t>(y)])
            for (int x = s.left; x <= s.right; ++x) {
                const std::uint32_t z = map.at(x, y);
                ++v[Total];
                for (std::size_t i = 0; i < sensitiveZones; ++i)
                    if (z & (1u << (i + zones::firstSensitive - 1)))
                        ++v[i];
                if (z & sensitiveBits)
                    continue;
                if (z & ~(bit(1) | bit(2) | bit(12)))
                    ++v[Elsewhere];
                else if (z & bit(2))
                    ++v[Label2Only];
                else if (z & bit(12))
                    ++v[Label12Only];
                else
                    ++v[Elsewhere];
            }
    return v;
}

// How far the yellow is from its shares; 0 when it fits.
int errorOf(const Measure& v) {
    int e = 0;
    for (std::size_t i = 0; i < sensitiveZones; ++i)
        e += std::abs(v[i] - wanted[i]);
    return e + std::abs(v[Total] - wantedTotal) + std::abs(v[Label2Only] - wantedLabel2) +
           std::abs(v[Label12Only] - wantedLabel12) + 10 * v[Elsewhere];
}

// How far the fit strays from the smooth edge; ties between exact fits go to
// the one that follows the outline most evenly.
int roughness(Choices& c) {
    int cost = 0;
    c.forEach([&](Choice& ch) { cost += std::abs(ch.value - ch.preferred); });
    auto bends = [&](const std::array<Choice, pictureHeight>& side, bool (*free)(int)) {
        auto offset = [&](int y) {
            const Choice& ch = side[static_cast<std::size_t>(y)];
            return ch.value - ch.preferred;
        };
        for (int y = 158; y <= 196; ++y)
            if (free(y) && free(y - 1))
                cost += std::abs(offset(y) - offset(y - 1));
    };
    bends(c.left, Choices::freeLeft);
    bends(c.right, Choices::freeRight);
    return cost;
}

Choice make(int preferred, int lo, int hi) {
    if (preferred < lo)
        preferred = lo;
    if (preferred > hi)
        preferred = hi;
    return {preferred, lo, hi, preferred};
}

} // namespace

bool Tip::contains(int x, int y) const {
    if (y < 0 || y >= pictureHeight)
        return false;
    for (const Span& s : runs[static_cast<std::size_t>(y)])
        if (x >= s.left && x <= s.right)
            return true;
    return false;
}

Tip fitTip(const Silhouette& sil) {
    Choices c;
    // The yellow may run up to a pixel past the tongue's edge or stop up to
    // three short of it; the outline drawn around it then stays within two
    // pixels of where the tongue has it, one to three pixels thick. The zones
    // below the tip bound it further: it must not reach into the insensitive
    // zones on either side or beneath.
    for (int y = Tip::firstRow; y <= 196; ++y) {
        const int sl = sil.left(y), sr = sil.right(y);
        int minLeft = 24, maxRight = 120;
        if (y >= 169)
            minLeft = 32;
        if (y >= 177)
            minLeft = 40;
        if (y >= 185)
            minLeft = 48;
        if (y >= 193)
            minLeft = 56;
        if (y <= 159)
            maxRight = 123;
        if (y >= 177)
            maxRight = 112;
        if (y >= 185)
            maxRight = 104;
        if (y >= 193)
            maxRight = 96;
        // The tip reaches out to column 28 at the top of the left arm and no further.
        if (y == 157)
            c.left[static_cast<std::size_t>(y)] = make(28, 28, 28);
        else
            c.left[static_cast<std::size_t>(y)] =
                make(sl + 1, std::max({sl - 1, minLeft, 28}), sl + 3);
        c.right[static_cast<std::size_t>(y)] = make(sr - 1, sr - 3, std::min(sr + 1, maxRight));
    }
    c.leftInner161 = make(51, 51, 52);
    c.leftInner163 = make(54, 53, 55);
    c.leftInner165 = make(56, 55, 56);
    c.leftInner169 = make(60, 59, 61);
    c.rightInner161 = make(100, 99, 101);
    c.rightInner163 = make(97, 96, 99);
    c.rightArm155 = make(110, 106, 113);

    // Each step of one choice moves a few pixels, and steps of different
    // choices move different pixels, so their effects on the counts add up.
    // Descend over single steps, pairs and triples of steps combined that way.
    struct Step {
        Choice* choice;
        int by;
        Measure delta;
    };
    for (;;) {
        const Measure base = countZones(build(c));
        const int baseError = errorOf(base);
        const long current = 1000L * baseError + roughness(c);
        std::vector<Step> steps;
        c.forEach([&](Choice& ch) {
            for (int by : {-2, -1, 1, 2}) {
                if (ch.value + by < ch.lo || ch.value + by > ch.hi)
                    continue;
                ch.value += by;
                Measure v = countZones(build(c));
                ch.value -= by;
                for (std::size_t i = 0; i < v.size(); ++i)
                    v[i] -= base[i];
                steps.push_back({&ch, by, v});
            }
        });
        long best = current;
        std::vector<const Step*> chosen;
        auto consider = [&](std::initializer_list<const Step*> combo) {
            Measure v = base;
            for (const Step* s : combo)
                for (std::size_t i = 0; i < v.size(); ++i)
                    v[i] += s->delta[i];
            const int e = errorOf(v);
            if (1000L * e >= best)
                return;
            for (const Step* s : combo)
                s->choice->value += s->by;
            const long total = 1000L * e + roughness(c);
            for (const Step* s : combo)
                s->choice->value -= s->by;
            if (total < best) {
                best = total;
                chosen.assign(combo);
            }
        };
        const std::size_t n = steps.size();
        for (std::size_t i = 0; i < n; ++i)
            consider({&steps[i]});
        for (std::size_t i = 0; i < n && chosen.empty(); ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (steps[i].choice != steps[j].choice)
                    consider({&steps[i], &steps[j]});
        for (std::size_t i = 0; i < n && chosen.empty() && baseError > 0; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                for (std::size_t k = j + 1; k < n; ++k)
                    if (steps[i].choice != steps[j].choice && steps[i].choice != steps[k].choice &&
                        steps[j].choice != steps[k].choice)
                        consider({&steps[i], &steps[j], &steps[k]});
        if (chosen.empty())
            break;
        for (const Step* s : chosen)
            s->choice->value += s->by;
        // Should the effects not add up after all, stop rather than go round.
        if (1000L * errorOf(countZones(build(c))) + roughness(c) >= current) {
            for (const Step* s : chosen)
                s->choice->value -= s->by;
            break;
        }
    }
    Tip tip = build(c);
    const Measure fit = countZones(tip);
    if (errorOf(fit) != 0) {
        std::ostringstream msg;
        msg << "yellow tip does not fit the zones:";
        for (std::size_t i = 0; i < sensitiveZones; ++i)
            msg << ' ' << fit[i] << '/' << wanted[i];
        msg << " total " << fit[Total] << " Label2 " << fit[Label2Only] << " Label12 "
            << fit[Label12Only] << " elsewhere " << fit[Elsewhere];
        throw std::runtime_error(msg.str());
    }
    return tip;
}

} // namespace art
