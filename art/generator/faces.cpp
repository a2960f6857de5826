// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces.h"

#include "decide.h"
#include "strict.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {

constexpr Rgb lavender{153, 153, 204}; // behind the transparent index

// The colour a share of the way from a to b, num / den, each channel rounded
// to the nearest, halves up.
Rgb mix(Rgb a, Rgb b, int num, int den) {
    auto c = [&](int u, int v) {
        return static_cast<std::uint8_t>((2 * (u * den + (v - u) * num) + den) / (2 * den));
    };
    return {c(a.r, b.r), c(a.g, b.g), c(a.b, b.b)};
}

// A ramp through the given colours with `steps` evenly spread shades; every
// given colour is one of them.
std::vector<Rgb> ramp(const std::vector<Rgb>& stops, int steps) {
    const int gaps = static_cast<int>(stops.size()) - 1;
    if ((steps - 1) % gaps != 0)
        throw std::logic_error("a ramp must pass through each of its colours");
    std::vector<Rgb> out;
    for (int i = 0; i < steps; ++i) {
        // i / (steps - 1) of the way along, in gaps between the colours
        const int k = std::min(i * gaps / (steps - 1), gaps - 1);
        const auto at = static_cast<std::size_t>(k);
        out.push_back(mix(stops[at], stops[at + 1], i * gaps - k * (steps - 1), steps - 1));
    }
    return out;
}

// Picks a shade of a ramp for a tone in [0, 1], dithered between neighbours.
// Some tones fall exactly on a dither threshold: computed as a Strict, they
// fall on the same side of it everywhere.
Rgb shade(const std::vector<Rgb>& r, Strict tone, int x, int y) {
    const Strict t = std::clamp(tone, Strict(0), Strict(1)) * static_cast<int>(r.size() - 1);
    std::size_t k = static_cast<std::size_t>(t.value());
    if (t - static_cast<int>(k) > Strict(2 * bayerLevel(x, y) + 1) / 32 && k + 1 < r.size())
        ++k;
    return r[k];
}

// Distance from a point to a segment.
double capsule(double px, double py, double x0, double y0, double x1, double y1) {
    const double vx = x1 - x0, vy = y1 - y0;
    const double t = std::clamp(((px - x0) * vx + (py - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(px - x0 - t * vx, py - y0 - t * vy);
}

// Share of a pixel that a shape covers: how many of its 5 x 5 samples.
constexpr int samples = 25;
int coverage(int x, int y, const std::function<bool(double, double)>& inside) {
    int n = 0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            n += inside(x + (i + 0.5) / 5, y + (j + 0.5) / 5);
    return n;
}

// What a face drawing hands over to be finished: how much of each pixel the
// shapes cover, and the colour of the shape there.
struct Drawing {
    int width;
    int height;
    std::vector<int> cover; // samples of 25
    std::vector<Rgb> fill;
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y * width + x); }
};

struct Finish {
    int shapePixels;       // pixels the shapes keep, rim included
    int transparentPixels; // pixels left at the transparent index
    Rgb background;
    Rgb rimLight;
    Rgb rimDark;
    int rimShades;
    int transparentIndex;
    int distinctColours;
    std::function<int(int, int)> transparentFirst; // higher goes transparent first
};

// Turns coverage into the picture: the best-covered pixels make the shapes,
// their outer ring becomes a lavender-grey rim, some of the pixels just
// outside keep the lavender that the transparent index stands for, and the
// rest is the opaque grey background.
IndexedImage finish(const Drawing& d, const Finish& f) {
    const std::size_t n = d.cover.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return d.cover[a] > d.cover[b]; });
    std::vector<char> shape(n, 0);
    for (int i = 0; i < f.shapePixels; ++i)
        shape[order[static_cast<std::size_t>(i)]] = 1;
    if (d.cover[order[static_cast<std::size_t>(f.shapePixels - 1)]] <= 0)
        throw std::runtime_error("face shapes are smaller than planned");
    auto isShape = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < d.width && y < d.height && shape[d.at(x, y)];
    };

    std::vector<Rgb> out(n, f.background);
    std::vector<char> transparent(n, 0);
    struct Rim {
        int tone;
        std::size_t index;
    };
    std::vector<Rim> rim;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const std::size_t i = d.at(x, y);
            if (!shape[i])
                continue;
            const bool edge = d.cover[i] < samples || !isShape(x - 1, y) || !isShape(x + 1, y) ||
                              !isShape(x, y - 1) || !isShape(x, y + 1);
            if (edge) {
                // darker where more of the pixel is shape and on the shadow side:
                // 0.65 * cover + 0.35 * (x + y) / (width + height), in whole units
                const int tone = 65 * d.cover[i] * (d.width + d.height) + 35 * samples * (x + y);
                rim.push_back({tone, i});
            } else {
                out[i] = d.fill[i];
            }
        }
    std::stable_sort(rim.begin(), rim.end(),
                     [](const Rim& a, const Rim& b) { return a.tone < b.tone; });
    for (std::size_t k = 0; k < rim.size(); ++k) {
        const std::size_t group = k * static_cast<std::size_t>(f.rimShades) / rim.size();
        out[rim[k].index] = mix(f.rimLight, f.rimDark, static_cast<int>(group), f.rimShades - 1);
    }

    struct Candidate {
        int priority;
        int neighbours;
        std::size_t index;
    };
    std::vector<Candidate> candidates;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            if (isShape(x, y))
                continue;
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    around += isShape(x + dx, y + dy);
            const int first = f.transparentFirst ? f.transparentFirst(x, y) : 0;
            if (around > 0 || first > 0)
                candidates.push_back({first, around, d.at(x, y)});
        }
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.priority != b.priority ? a.priority > b.priority : a.neighbours > b.neighbours;
        });
    if (candidates.size() < static_cast<std::size_t>(f.transparentPixels))
        throw std::runtime_error("too few rim pixels for the transparent ones");
    for (int k = 0; k < f.transparentPixels; ++k)
        transparent[candidates[static_cast<std::size_t>(k)].index] = 1;

    // Colour table: the colours of the picture, lightest first, then other
    // colours nobody refers to up to the transparent entry, then black.
    std::vector<Rgb> used;
    for (std::size_t i = 0; i < n; ++i)
        if (!transparent[i] && std::find(used.begin(), used.end(), out[i]) == used.end())
            used.push_back(out[i]);
    std::stable_sort(used.begin(), used.end(), [](Rgb a, Rgb b) {
        const int la = 3 * a.r + 6 * a.g + a.b, lb = 3 * b.r + 6 * b.g + b.b;
        return la != lb ? la > lb : a < b;
    });
    if (static_cast<int>(used.size()) + 1 != f.distinctColours) {
        std::ostringstream msg;
        msg << "face has " << used.size() + 1 << " colours, not " << f.distinctColours;
        throw std::runtime_error(msg.str());
    }
    IndexedImage img;
    img.width = d.width;
    img.height = d.height;
    img.transparentIndex = f.transparentIndex;
    std::size_t k = 0;
    for (; k < used.size(); ++k)
        img.palette[k] = used[k];
    for (int r = 5; r >= 0 && k < static_cast<std::size_t>(f.transparentIndex); --r)
        for (int g = 5; g >= 0 && k < static_cast<std::size_t>(f.transparentIndex); --g)
            for (int b = 5; b >= 0 && k < static_cast<std::size_t>(f.transparentIndex); --b) {
                const Rgb c{static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g),
                            static_cast<std::uint8_t>(51 * b)};
                if (c == Rgb{} || c == lavender ||
                    std::find(used.begin(), used.end(), c) != used.end())
                    continue;
                img.palette[k++] = c;
            }
    img.palette[static_cast<std::size_t>(f.transparentIndex)] = lavender;
    const auto bg = std::find(used.begin(), used.end(), f.background);
    img.backgroundIndex = static_cast<int>(bg - used.begin());
    img.pixels.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        img.pixels[i] = static_cast<std::uint8_t>(
            transparent[i] ? f.transparentIndex
                           : std::find(used.begin(), used.end(), out[i]) - used.begin());
    return img;
}

} // namespace

IndexedImage drawHappyFace() {
    constexpr int w = 67, h = 46;
    const Rgb olive{76, 69, 15}, oliveSoft{128, 114, 30};
    const std::vector<Rgb> skin =
        ramp({{247, 240, 59}, {244, 209, 42}, {243, 191, 32}, {240, 172, 23}}, 13);
    const std::vector<Rgb> edge = ramp({{215, 203, 47}, {165, 152, 40}, {124, 121, 84}}, 5);

    // Shapes, in pixel coordinates. The points asked about are samples, on
    // odd tenths of a pixel, and pixel centres, on halves: never on the whole
    // pixels that bound the boxes. The curved edges decide through below and
    // above.
    auto face = [](double x, double y) {
        const double u = (x - 50.5) / 16.5, v = (y - 18.0) / 16.0;
        return !above(u * u + v * v, 1, "the happy face's outline");
    };
    auto thumb = [](double x, double y) {
        return !above(capsule(x, y, 22.3, 5.6, 22.0, 15.0), 6.3, "the thumb's outline");
    };
    auto fist = [](double x, double y) {
        const double r = 6.0;
        const double cx = std::clamp(x, 1.0 + r, 31.0 - r), cy = std::clamp(y, 15.0 + r, 45.0 - r);
        return x >= 1 && x <= 31 && y >= 15 && y <= 45 &&
               !above(std::hypot(x - cx, y - cy), r, "the fist's corners");
    };
    auto arm = [](double x, double y) { return x >= 30 && x < 39 && y >= 20 && y < 27; };
    auto any = [&](double x, double y) {
        return face(x, y) || thumb(x, y) || fist(x, y) || arm(x, y);
    };

    // The grin: a flat top curling up at the corners over a round bottom.
    auto mouth = [](double x, double y) {
        const double u = (x - 49.8) / 12.0;
        const double v = (y - 16.8) / 12.6;
        return !below(y, 17.0 - 1.3 * u * u, "the grin's top") &&
               !above(u * u + v * v, 1, "the grin's bottom") && y >= 16;
    };

    Drawing d{w, h, std::vector<int>(w * h, 0), std::vector<Rgb>(w * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const std::size_t i = d.at(x, y);
            d.cover[i] = coverage(x, y, any);
            // How far inside the outline, roughly, for the olive edge.
            int inner = 0;
            for (int r = 1; r <= 3 && inner == r - 1; ++r) {
                bool allIn = true;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        allIn = allIn && any(px + dx, py + dy);
                if (allIn)
                    inner = r;
            }
            const Strict sx = Strict(x) + 0.5_sd, sy = Strict(y) + 0.5_sd;
            Strict tone;
            if (face(px, py)) {
                // a ball lit from the upper left
                const Strict u = (sx - 50.5_sd) / 16.5_sd, v = (sy - 18) / 16;
                const Strict nz = sqrt(std::max(Strict(0), 1 - u * u - v * v));
                tone =
                    1 - std::clamp(-0.45_sd * u - 0.55_sd * v + 0.7_sd * nz, Strict(0), Strict(1));
            } else if (thumb(px, py) && py < 16) {
                tone = std::clamp((sx - 16.5_sd) / 12, Strict(0), Strict(1)) * 0.9_sd + 0.05_sd;
            } else if (fist(px, py)) {
                // three fingers, each a roll lit from above
                const Strict band = Strict(std::fmod((sy - 15).value(), 10.0)) / 10;
                tone = 0.15_sd + 0.75_sd * band + 0.15_sd * abs(sx - 14) / 16;
            } else {
                tone = 0.3_sd + 0.6_sd * (sy - 20) / 7;
            }
            Rgb c = shade(skin, tone, x, y);
            if (inner < 3)
                c = shade(edge, inner == 2 ? 0.05_sd : (inner == 1 ? 0.5_sd : Strict(1)), x, y);
            // creases between the fingers and along the thumb
            if (fist(px, py) && !thumb(px, py) && (y == 25 || y == 35) && x >= 4 && x <= 28)
                c = (x <= 5 || x >= 27) ? oliveSoft : olive;
            if (thumb(px, py) && fist(px, py) && y >= 12 && y <= 15 && std::abs(px - 28.0) < 1.0)
                c = oliveSoft;
            if (thumb(px, py) && y == 4 && x >= 19 && x <= 25)
                c = x == 19 || x == 25 ? oliveSoft : edge[1];
            // closed eyes: two small arches
            for (double cx : {45.5, 56.5}) {
                const double dv = std::hypot((px - cx) / 3.2, (py - 10.4) / 3.6);
                if (py < 10.6 && below(std::abs(dv - 1) * 3.3, 0.75, "an eye"))
                    c = below(std::abs(dv - 1) * 3.3, 0.45, "an eye's middle") ? olive : oliveSoft;
            }
            if (mouth(px, py)) {
                const bool rim = !mouth(px - 1, py) || !mouth(px + 1, py) || !mouth(px, py - 1) ||
                                 !mouth(px, py + 1);
                if (rim) {
                    c = olive;
                } else if (y <= 21 && x >= 40 && x <= 60) {
                    c = (x == 45 || x == 50 || x == 55) ? Rgb{150, 150, 150} : Rgb{255, 255, 255};
                    if (y == 21)
                        c = Rgb{190, 190, 190};
                } else {
                    const double t = std::hypot((px - 50.0) / 7.0, (py - 28.5) / 4.0);
                    c = below(t, 1, "the tongue in the grin") ? Rgb{225, 112, 92}
                                                              : Rgb{120, 40, 22};
                }
            }
            d.fill[i] = c;
        }
    // 3,082 pixels: 1,773 of shapes and rim, 172 see-through, 1,137 of grey.
    return finish(d, {.shapePixels = 1773,
                      .transparentPixels = 172,
                      .background = {207, 207, 207},
                      .rimLight = {144, 144, 192},
                      .rimDark = {115, 115, 154},
                      .rimShades = 21,
                      .transparentIndex = 241,
                      .distinctColours = 47,
                      // the left edge shows the box through, beside the fist
                      .transparentFirst = [](int x, int) { return x == 0 ? 1 : 0; }});
}

IndexedImage drawUnhappyFace() {
    constexpr int w = 43, h = 42;
    const std::vector<Rgb> skin = ramp(
        {{255, 234, 202}, {255, 214, 154}, {255, 198, 113}, {255, 169, 40}, {255, 153, 0}}, 17);
    const std::vector<Rgb> edge = ramp({{240, 140, 12}, {214, 124, 30}, {186, 116, 60}}, 3);
    const Rgb brown{63, 45, 16}, darkBrown{31, 21, 4}, black{0, 0, 0}, soft{150, 96, 36};
    const Rgb mouthDark{226, 112, 0}, mouthSoft{243, 136, 12};

    auto disc = [](double x, double y) {
        return !above(std::hypot(x - 22.0, y - 21.0), 21.0, "the unhappy face's outline");
    };
    // the closed eyes, two little roofs, and the wavy mouth
    auto stroke = [](double px, double py, std::initializer_list<std::array<double, 2>> pts) {
        double best = 1e9;
        const auto* p = pts.begin();
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            best = std::min(best, capsule(px, py, p[k][0], p[k][1], p[k + 1][0], p[k + 1][1]));
        return best;
    };

    Drawing d{w, h, std::vector<int>(w * h, 0), std::vector<Rgb>(w * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const std::size_t i = d.at(x, y);
            d.cover[i] = coverage(x, y, disc);
            const Strict sx = Strict(x) + 0.5_sd, sy = Strict(y) + 0.5_sd;
            const Strict r = sqrt((sx - 22) * (sx - 22) + (sy - 21) * (sy - 21));
            // cream at the top, deep orange at the bottom, lit from the upper left
            const Strict tone = (sy - 1) / 38 + 0.12_sd * (sx - 22) / 21;
            Rgb c = shade(skin, tone, x, y);
            if (r > 18.6_sd)
                c = shade(edge, (r - 18.6_sd) / 2, x, y);
            const double eyeL = stroke(px, py, {{11.6, 23.4}, {14.8, 17.6}, {18.4, 23.2}});
            const double eyeR = stroke(px, py, {{25.4, 21.4}, {27.8, 18.5}, {30.4, 21.2}});
            const double eye = std::min(eyeL, eyeR);
            if (below(eye, 0.55, "an eye"))
                c = darkBrown;
            else if (below(eye, 0.9, "an eye"))
                c = brown;
            else if (below(eye, 1.15, "an eye's edge"))
                c = soft;
            const double pupil =
                std::min(std::hypot(px - 14.8, py - 17.9), std::hypot(px - 27.8, py - 18.8));
            if (below(pupil, 0.6, "a pupil"))
                c = black;
            const double m = stroke(px, py,
                                    {{13.8, 33.2},
                                     {16.5, 30.6},
                                     {20.0, 29.6},
                                     {23.5, 31.0},
                                     {27.0, 30.0},
                                     {29.8, 33.2}});
            if (below(m, 0.75, "the mouth"))
                c = mouthDark;
            else if (below(m, 1.05, "the mouth's edge"))
                c = mouthSoft;
            if (below(m, 1.0, "the mouth's corners") && y >= 32 && (x <= 14 || x >= 29))
                c = (x == 13 || x == 30) ? brown : darkBrown;
            d.fill[i] = c;
        }
    // 1,806 pixels: 1,392 of the disc and its rim, 26 see-through, 388 of
    // warm grey in the corners.
    return finish(d, {.shapePixels = 1392,
                      .transparentPixels = 26,
                      .background = {207, 198, 184},
                      .rimLight = {144, 144, 192},
                      .rimDark = {115, 115, 154},
                      .rimShades = 22,
                      .transparentIndex = 118,
                      .distinctColours = 50,
                      .transparentFirst = nullptr});
}

} // namespace art
