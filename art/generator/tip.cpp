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

// Shares of the yellow that each sensitive zone, Label13 to Label22, must get.
constexpr std::array<int, 10> wanted{8, 12, 976, 236, 299, 34, 238, 233, 106, 34};
constexpr int wantedTotal = 2069;
constexpr int wantedLabel2 = 18;
constexpr int wantedLabel12 = 11;

// Zone membership of every pixel as a bit set: pixel (x, y) covers twips
// 15x to 15x + 14 across and 15y to 15y + 14 down.
struct ZoneMap {
    std::array<std::uint32_t, pictureWidth * pictureHeight> bits{};
    ZoneMap() {
        for (int z = 0; z < 22; ++z) {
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
    ((1u << zones::all.size()) - 1) & ~((1u << (zones::firstSensitive - 1)) - 1);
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
    auto put = [&](int y, int x0, int x1) {
        tip.runs[static_cast<std::size_t>(y)].push_back({x0, x1});
    };
    auto side = [&](int y, int ol, int oR) {
        if (ol >= 0)
            tip.outerLeft[static_cast<std::size_t>(y)] = ol;
        if (oR >= 0)
            tip.outerRight[static_cast<std::size_t>(y)] = oR;
    };
    // The right arm starts high against the edge; the left arm starts lower.
    put(152, 121, 123);
    side(152, -1, 123);
    put(153, 114, 114);
    put(153, 120, 123);
    side(153, -1, 123);
    put(154, 113, 123);
    side(154, -1, 123);
    put(155, 38, 42);
    put(155, c.rightArm155.value, c.r(155));
    side(155, -1, c.r(155));
    put(156, 30, 47);
    put(156, 106, 122);
    side(156, 30, 122);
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
        put(y, c.l(y), e.left);
        put(y, e.right, c.r(y));
        side(y, c.l(y), c.r(y));
    }
    // From row 175 down the yellow fills the tip from edge to edge.
    put(175, 40, 111);
    side(175, 40, 111);
    for (int y = 176; y <= 196; ++y) {
        put(y, c.l(y), c.r(y));
        side(y, c.l(y), c.r(y));
    }
    put(197, 76, 82);
    side(197, 76, 82);
    tip.strays = {{94, 154}, {95, 154}, {94, 155}, {95, 155}, {95, 156},
                  {91, 160}, {93, 160}, {92, 161}, {76, 168}, {81, 148}};
    return tip;
}

int errorOf(const ZoneCounts& n) {
    int e = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        e += std::abs(n.inZone[i + zones::firstSensitive - 1] - wanted[i]);
    e += std::abs(n.total - wantedTotal) + std::abs(n.label2Only - wantedLabel2) +
         std::abs(n.label12Only - wantedLabel12) + 10 * n.elsewhere;
    return e;
}

// How far the fit strays from the smooth edge; ties between exact fits go to
// the one that follows the outline most evenly.
int roughness(Choices& c) {
    int cost = 0;
    c.forEach([&](Choice& ch) { cost += std::abs(ch.value - ch.preferred); });
    for (int y = 158; y <= 196; ++y) {
        if (Choices::freeLeft(y) && Choices::freeLeft(y - 1))
            cost += std::abs((c.l(y) - c.left[static_cast<std::size_t>(y)].preferred) -
                             (c.l(y - 1) - c.left[static_cast<std::size_t>(y - 1)].preferred));
        if (Choices::freeRight(y) && Choices::freeRight(y - 1))
            cost += std::abs((c.r(y) - c.right[static_cast<std::size_t>(y)].preferred) -
                             (c.r(y - 1) - c.right[static_cast<std::size_t>(y - 1)].preferred));
    }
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

ZoneCounts countZones(const Tip& tip) {
    const ZoneMap& map = zoneMap();
    ZoneCounts n;
    for (int y = 0; y < pictureHeight; ++y)
        for (const Span& s : tip.runs[static_cast<std::size_t>(y)])
            for (int x = s.left; x <= s.right; ++x) {
                const std::uint32_t z = map.at(x, y);
                ++n.total;
                for (int i = 0; i < 22; ++i)
                    if (z & (1u << i))
                        ++n.inZone[static_cast<std::size_t>(i)];
                if (z & sensitiveBits)
                    continue;
                ++n.outsideSensitive;
                if (z & ~(bit(1) | bit(2) | bit(12)))
                    ++n.elsewhere;
                else if (z & bit(2))
                    ++n.label2Only;
                else if (z & bit(12))
                    ++n.label12Only;
                else
                    ++n.elsewhere;
            }
    return n;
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
        std::array<int, 14> delta;
    };
    auto vectorOf = [](const ZoneCounts& n) {
        std::array<int, 14> v{};
        for (std::size_t i = 0; i < 10; ++i)
            v[i] = n.inZone[i + zones::firstSensitive - 1];
        v[10] = n.total;
        v[11] = n.label2Only;
        v[12] = n.label12Only;
        v[13] = n.elsewhere;
        return v;
    };
    auto errorOfVector = [](const std::array<int, 14>& v) {
        int e = 0;
        for (std::size_t i = 0; i < 10; ++i)
            e += std::abs(v[i] - wanted[i]);
        return e + std::abs(v[10] - wantedTotal) + std::abs(v[11] - wantedLabel2) +
               std::abs(v[12] - wantedLabel12) + 10 * v[13];
    };
    for (;;) {
        const std::array<int, 14> base = vectorOf(countZones(build(c)));
        const int baseError = errorOfVector(base);
        const long current = 1000L * baseError + roughness(c);
        std::vector<Step> steps;
        c.forEach([&](Choice& ch) {
            for (int by : {-2, -1, 1, 2}) {
                if (ch.value + by < ch.lo || ch.value + by > ch.hi)
                    continue;
                ch.value += by;
                std::array<int, 14> v = vectorOf(countZones(build(c)));
                ch.value -= by;
                for (std::size_t i = 0; i < v.size(); ++i)
                    v[i] -= base[i];
                steps.push_back({&ch, by, v});
            }
        });
        long best = current;
        std::vector<const Step*> chosen;
        auto consider = [&](std::initializer_list<const Step*> combo) {
            std::array<int, 14> v = base;
            for (const Step* s : combo)
                for (std::size_t i = 0; i < v.size(); ++i)
                    v[i] += s->delta[i];
            const int e = errorOfVector(v);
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
        if (1000L * errorOfVector(vectorOf(countZones(build(c)))) + roughness(c) >= current) {
            for (const Step* s : chosen)
                s->choice->value -= s->by;
            break;
        }
    }
    Tip tip = build(c);
    const ZoneCounts n = countZones(tip);
    if (errorOf(n) != 0) {
        std::ostringstream msg;
        msg << "yellow tip does not fit the zones:";
        for (std::size_t i = 0; i < wanted.size(); ++i)
            msg << ' ' << n.inZone[i + zones::firstSensitive - 1] << '/' << wanted[i];
        msg << " total " << n.total << " Label2 " << n.label2Only << " Label12 " << n.label12Only
            << " elsewhere " << n.elsewhere;
        throw std::runtime_error(msg.str());
    }
    return tip;
}

} // namespace art
