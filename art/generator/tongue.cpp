// SPDX-License-Identifier: GPL-3.0-or-later
#include "tongue.h"

#include "decide.h"
#include "lettering.h"
#include "palette.h"
#include "strict.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace art {

namespace {

enum class Part : std::uint8_t {
    Outside,
    Outline,
    Body,
    Lobe,
    Bumpy,
    Oval,
    Groove,
    Blotch,
};

// A point of the drawing in pixels, between pixel centres as well as on them.
struct PointF {
    double x;
    double y;
};

// A corner of a smoothed outline. Some fall on a row or column of pixel
// centres: computed as a Strict, they fall on the same side of it everywhere.
struct Corner {
    Strict x;
    Strict y;
};

// Corner cutting: turns a rough closed polygon into a smooth curve.
std::vector<Corner> smooth(std::vector<Corner> pts, int rounds) {
    for (int r = 0; r < rounds; ++r) {
        std::vector<Corner> next;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Corner a = pts[i], b = pts[(i + 1) % pts.size()];
            next.push_back({0.75_sd * a.x + 0.25_sd * b.x, 0.75_sd * a.y + 0.25_sd * b.y});
            next.push_back({0.25_sd * a.x + 0.75_sd * b.x, 0.25_sd * a.y + 0.75_sd * b.y});
        }
        pts = std::move(next);
    }
    return pts;
}

bool inPolygon(const std::vector<Corner>& poly, Strict x, Strict y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Corner a = poly[i], b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// A tilted ellipse, in pixel-centre coordinates; returns the squared radius
// of the point, below 1 inside.
double ellipse(double px, double py, double cx, double cy, double across, double along,
               double tilt) {
    const double c = std::cos(tilt), s = std::sin(tilt);
    const double dx = px - cx, dy = py - cy;
    const double u = dx * c - dy * s;
    const double v = dx * s + dy * c;
    return (u / across) * (u / across) + (v / along) * (v / along);
}

struct Box {
    int x0, x1, y0, y1;
};

// The rectangles each part of the drawing must keep within.
constexpr Box leftLobeBox{44, 70, 12, 38};
constexpr Box rightLobeBox{76, 99, 12, 38};
constexpr Box leftBumpBox{28, 75, 38, 95};
constexpr Box rightBumpBox{75, 124, 38, 98};
constexpr Box leftOvalBox{13, 28, 37, 67};
constexpr Box rightOvalBox{120, 135, 35, 68};
constexpr Box grooveBox{72, 80, 80, 192};
constexpr Box blotchBoxes[3] = {{40, 51, 102, 126}, {100, 118, 99, 130}, {77, 99, 158, 174}};

bool inBox(const Box& b, int x, int y) {
    return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
}

Rgb ink(int x, int y) {
    return ((x + y) & 1) ? colour::inkLight : colour::inkDark;
}

class TongueArtist {
public:
    TongueArtist(const Silhouette& sil, const Tip& tip)
        : sil_(sil), tip_(tip), parts_(pictureWidth, pictureHeight, Part::Outside),
          edge_(pictureWidth, pictureHeight, false),
          image_(pictureWidth, pictureHeight, colour::paper) {}

    Image draw() {
        layOut();
        paintBackground();
        paintBody();
        paintBumps();
        paintOvals();
        paintGroove();
        paintBlotches();
        paintInnerOutlines();
        paintOutline();
        checkBoxes();
        return image_;
    }

private:
    Part part(int x, int y) const { return parts_.get(x, y, Part::Outside); }

    // Which part each pixel belongs to. Later parts lie over earlier ones.
    void layOut() {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                if (sil_.inside(x, y))
                    parts_.at(x, y) = Part::Body;
        // The two areas of bumps behind the root meet down the middle.
        // Together they make a V that points down the middle, as the big
        // bumps at the back of a tongue do.
        const std::vector<Corner> leftBumps = smooth({{75.5_sd, 38.5_sd},
                                                      {60, 38.2_sd},
                                                      {45, 40},
                                                      {35, 46},
                                                      {30.5_sd, 56},
                                                      {28.6_sd, 66},
                                                      {28.8_sd, 74},
                                                      {33, 81},
                                                      {42, 87},
                                                      {54, 92.5_sd},
                                                      {65, 96},
                                                      {72, 92},
                                                      {75.5_sd, 80}},
                                                     3);
        const std::vector<Corner> rightBumps = smooth({{75.5_sd, 38.5_sd},
                                                       {92, 38.2_sd},
                                                       {106, 40},
                                                       {115, 44},
                                                       {118.6_sd, 54},
                                                       {119.6_sd, 66},
                                                       {124.4_sd, 74},
                                                       {122.5_sd, 82},
                                                       {113, 89},
                                                       {100, 95},
                                                       {88, 99.2_sd},
                                                       {80, 94},
                                                       {75.5_sd, 80}},
                                                      3);
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                if (part(x, y) != Part::Body)
                    continue;
                const double px = x + 0.5, py = y + 0.5;
                const Strict sx = Strict(x) + 0.5_sd, sy = Strict(y) + 0.5_sd;
                if ((inBox(leftBumpBox, x, y) && inPolygon(leftBumps, sx, sy)) ||
                    (inBox(rightBumpBox, x, y) && inPolygon(rightBumps, sx, sy)))
                    parts_.at(x, y) = Part::Bumpy;
                if (!above(ellipse(px, py, 21.2, 52.5, 7.6, 15.3, 0.16), 1, "the left oval") ||
                    !above(ellipse(px, py, 127.9, 52, 7.6, 16.8, -0.17), 1, "the right oval"))
                    parts_.at(x, y) = Part::Oval;
                if (!above(ellipse(px, py, 57.5, 25.6, 13.5, 13.4, 0), 1, "the left lobe") ||
                    !above(ellipse(px, py, 88.0, 25.6, 12.0, 13.4, 0), 1, "the right lobe"))
                    parts_.at(x, y) = Part::Lobe;
            }
        // The outline of the tongue: the edge pixels, doubled on the side
        // turned away from the light (down and to the right).
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                if (sil_.inside(x, y) && (!sil_.inside(x - 1, y) || !sil_.inside(x + 1, y) ||
                                          !sil_.inside(x, y - 1) || !sil_.inside(x, y + 1)))
                    edge_.at(x, y) = true;
        Grid<char> thick = edge_;
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                if (!sil_.inside(x, y) || edge_.at(x, y))
                    continue;
                double nx = 0, ny = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (!sil_.inside(x + dx, y + dy)) {
                            nx += dx;
                            ny += dy;
                        }
                const bool nearEdge = edge_.get(x - 1, y, false) || edge_.get(x + 1, y, false) ||
                                      edge_.get(x, y - 1, false) || edge_.get(x, y + 1, false);
                const double len = std::hypot(nx, ny);
                if (nearEdge && len > 0 &&
                    above((nx * 0.5 + ny * 0.87) / len, 0.45, "the side away from the light"))
                    thick.at(x, y) = true;
            }
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                if (thick.at(x, y))
                    parts_.at(x, y) = Part::Outline;
    }

    void paintBackground() {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                Rgb c = colour::paper;
                if (x == 0 || y == 0 || x == pictureWidth - 1 || y == pictureHeight - 1)
                    c = colour::frame;
                else if (y <= 5 || y >= 197 || x == pictureWidth - 2)
                    c = colour::white;
                image_.at(x, y) = c;
            }
        // A faint blush where the paper sits in the crook of the outline.
        for (int y = 6; y <= 196; ++y)
            for (int x = 1; x < pictureWidth - 2; ++x) {
                if (part(x, y) != Part::Outside)
                    continue;
                const int n = (part(x - 1, y) == Part::Outline) +
                              (part(x + 1, y) == Part::Outline) +
                              (part(x, y - 1) == Part::Outline) + (part(x, y + 1) == Part::Outline);
                if (n >= 2)
                    image_.at(x, y) = colour::tint;
            }
    }

    // Distance from the outline, capped, for the shading of the flesh.
    int depth(int x, int y) const {
        for (int r = 1; r <= 6; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if ((std::abs(dx) == r || std::abs(dy) == r) && !sil_.inside(x + dx, y + dy))
                        return r;
        return 7;
    }

    // Light pink dots on red, never two side by side; denser where the
    // flesh turns towards the light, sparser near the edge.
    void paintBody() {
        Grid<char> dots(pictureWidth, pictureHeight, false);
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                const Part p = part(x, y);
                if (p != Part::Body && p != Part::Lobe)
                    continue;
                double density = 0.18 + 0.035 * depth(x, y);
                const double lx = (x - 62.0) / 60.0, ly = (y - 120.0) / 90.0;
                density -= 0.12 * std::max(0.0, lx * 0.6 + ly * 0.8);
                if (p == Part::Lobe) {
                    const bool left = x < 73;
                    const double cx = left ? 52.0 : 83.0;
                    const double d = std::hypot(x - cx, y - 19.0);
                    density = below(d, 6.5, "a lobe's dense middle") ? 0.32 : 0.07;
                }
                const bool crowded = dots.get(x - 1, y, false) || dots.get(x, y - 1, false) ||
                                     dots.get(x + 1, y - 1, false) || dots.get(x - 1, y - 1, false);
                if (!crowded && below(noise(x, y, 11), density, "a dot"))
                    dots.at(x, y) = true;
                image_.at(x, y) = dots.at(x, y) ? colour::dot : colour::body;
            }
    }

    // A checkerboard crossed by short cracks along the borders of irregular
    // cells, like the bumps at the back of a tongue.
    void paintBumps() {
        constexpr double cell = 7.0;
        auto site = [&](int i, int j) {
            return PointF{(i + 0.2 + 0.6 * noise(i, j, 21)) * cell,
                          (j + 0.2 + 0.6 * noise(i, j, 22)) * cell};
        };
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                if (part(x, y) != Part::Bumpy)
                    continue;
                const double px = x + 0.5, py = y + 0.5;
                const int ci = static_cast<int>(px / cell), cj = static_cast<int>(py / cell);
                double d1 = 1e9, d2 = 1e9;
                int a = 0, b = 0;
                for (int j = cj - 2; j <= cj + 2; ++j)
                    for (int i = ci - 2; i <= ci + 2; ++i) {
                        const PointF s = site(i, j);
                        const double d = std::hypot(px - s.x, py - s.y);
                        const int id = j * 1000 + i;
                        if (below(d, d1, "the nearest bump")) {
                            d2 = d1;
                            b = a;
                            d1 = d;
                            a = id;
                        } else if (below(d, d2, "the next nearest bump")) {
                            d2 = d;
                            b = id;
                        }
                    }
                const bool gap = below(noise(std::min(a, b), std::max(a, b), 23), 0.3, "a gap");
                const bool isCrack = below(d2 - d1, 0.95, "a crack") && !gap;
                image_.at(x, y) = isCrack ? colour::crack
                                          : (((x + y) & 1) ? colour::bumpLight : colour::bumpDark);
            }
    }

    void paintOvals() {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                if (part(x, y) != Part::Oval)
                    continue;
                const bool left = x < 74;
                const double px = x + 0.5, py = y + 0.5;
                const double tilt = left ? 0.16 : -0.17;
                const double cx = left ? 21.2 : 127.9, cy = left ? 52.5 : 52.0;
                const double c = std::cos(tilt), s = std::sin(tilt);
                const double u = (px - cx) * c - (py - cy) * s;
                const double v = (px - cx) * s + (py - cy) * c;
                // Two folds along the oval, short of its ends.
                const bool fold = below(std::abs(v), 9.5, "a fold's end") &&
                                  (below(std::abs(u - 2.6), 0.5, "a fold") ||
                                   below(std::abs(u + 2.4), 0.5, "a fold"));
                image_.at(x, y) = fold ? colour::ovalLine
                                       : (((x + y) & 1) ? colour::ovalLight : colour::ovalDark);
            }
    }

    // A thin wavy furrow down the middle with a pale lip on its right.
    void paintGroove() {
        for (int y = grooveBox.y0; y <= grooveBox.y1; ++y) {
            const double t = y - grooveBox.y0;
            const double cx = 75.6 + 1.4 * std::sin(t * 0.085) + 0.5 * std::sin(t * 0.29 + 1.0);
            const int x0 = wholePart(cx, "the groove");
            const int width = y < 100 ? 2 : (y < 150 ? 1 + ((y & 3) != 0) : 1);
            const bool fading = y > 184 && (y & 1);
            if (fading)
                continue;
            for (int x = x0; x < x0 + width; ++x) {
                if (part(x, y) == Part::Body || part(x, y) == Part::Groove) {
                    parts_.at(x, y) = Part::Groove;
                    image_.at(x, y) = ((x + y) & 1) ? colour::groove : colour::grooveDeep;
                }
            }
            const int hx = x0 + width;
            if (y > 84 && y < 186 && y % 7 != 3 && part(hx, y) == Part::Body)
                image_.at(hx, y) = colour::grooveLight;
        }
    }

    // Irregular pale patches; the one low between the arms of the yellow tip
    // follows the red that the tip leaves there.
    void paintBlotches() {
        // A lumpy round patch that just fills its box: its outline in polar
        // form, scaled so that its extremes fall a third of a pixel beyond
        // the centres of the box's outermost pixels.
        struct Blob {
            Box box;
            double a2, p2, a3, p3, a5, p5;
            double radius(double th) const {
                return 1 + a2 * std::sin(2 * th + p2) + a3 * std::sin(3 * th + p3) +
                       a5 * std::sin(5 * th + p5);
            }
            bool contains(double px, double py) const {
                double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
                for (int i = 0; i < 720; ++i) {
                    const double th = i * std::numbers::pi / 360;
                    const double r = radius(th);
                    xmin = std::min(xmin, r * std::cos(th));
                    xmax = std::max(xmax, r * std::cos(th));
                    ymin = std::min(ymin, r * std::sin(th));
                    ymax = std::max(ymax, r * std::sin(th));
                }
                const double left = box.x0 + 0.2, right = box.x1 + 0.8;
                const double top = box.y0 + 0.2, bottom = box.y1 + 0.8;
                const double u = xmin + (px - left) / (right - left) * (xmax - xmin);
                const double v = ymin + (py - top) / (bottom - top) * (ymax - ymin);
                return !above(std::hypot(u, v), radius(std::atan2(v, u)), "a blotch's outline");
            }
        };
        const Blob blobs[2] = {{blotchBoxes[0], 0.10, 0.6, 0.12, 2.0, 0.05, 0.3},
                               {blotchBoxes[1], 0.12, 2.2, 0.10, 0.4, 0.06, 1.9}};
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                if (part(x, y) != Part::Body)
                    continue;
                const double px = x + 0.5, py = y + 0.5;
                bool in = (inBox(blotchBoxes[0], x, y) && blobs[0].contains(px, py)) ||
                          (inBox(blotchBoxes[1], x, y) && blobs[1].contains(px, py));
                if (inBox(blotchBoxes[2], x, y) && !besideTip(x, y)) {
                    // A streak from the upper right down to the middle, in
                    // the red that the yellow tip leaves between its arms.
                    const PointF a{96.4, 161.2}, b{86.0, 166.6}, c{77.0, 175.0};
                    auto seg = [&](PointF p0, PointF p1, double w0, double w1) {
                        const double vx = p1.x - p0.x, vy = p1.y - p0.y;
                        double t = ((px - p0.x) * vx + (py - p0.y) * vy) / (vx * vx + vy * vy);
                        t = std::clamp(t, 0.0, 1.0);
                        const double d = std::hypot(px - p0.x - t * vx, py - p0.y - t * vy);
                        return !above(d, w0 + (w1 - w0) * t, "the streak");
                    };
                    in = in || seg(a, b, 3.6, 2.8) || seg(b, c, 2.8, 1.3);
                }
                if (in) {
                    parts_.at(x, y) = Part::Blotch;
                    image_.at(x, y) = colour::blotch;
                }
            }
        // Ragged rims: some edge pixels of each patch go back to red.
        Grid<Part> before = parts_;
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                if (before.at(x, y) != Part::Blotch)
                    continue;
                const int n = (before.get(x - 1, y, Part::Outside) != Part::Blotch) +
                              (before.get(x + 1, y, Part::Outside) != Part::Blotch) +
                              (before.get(x, y - 1, Part::Outside) != Part::Blotch) +
                              (before.get(x, y + 1, Part::Outside) != Part::Blotch);
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        around += before.get(x + dx, y + dy, Part::Outside) == Part::Blotch;
                // only the corners of solid parts, so that no patch falls apart
                if (n == 2 && around >= 6 && ((x + y) & 1)) {
                    parts_.at(x, y) = Part::Body;
                    image_.at(x, y) = colour::body;
                }
            }
    }

    // On the yellow of the tip or right beside it in the row.
    bool besideTip(int x, int y) const {
        return tip_.contains(x - 1, y) || tip_.contains(x, y) || tip_.contains(x + 1, y);
    }

    // Lobes, bump areas and side ovals each get a one-pixel outline where they
    // border anything else.
    void paintInnerOutlines() {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                const Part p = part(x, y);
                if (p != Part::Lobe && p != Part::Bumpy && p != Part::Oval)
                    continue;
                auto other = [&](int ax, int ay) {
                    const Part q = part(ax, ay);
                    return q != p && q != Part::Outline;
                };
                if (other(x - 1, y) || other(x + 1, y) || other(x, y - 1) || other(x, y + 1))
                    image_.at(x, y) = ink(x, y);
            }
    }

    void paintOutline() {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                if (part(x, y) == Part::Outline)
                    image_.at(x, y) = ink(x, y);
    }

    // The parts must keep to their rectangles; a change of the shapes above
    // that breaks this must not go unnoticed.
    void checkBoxes() const {
        auto within = [&](Rgb a, Rgb b, std::initializer_list<Box> boxes, const char* what) {
            for (int y = 0; y < pictureHeight; ++y)
                for (int x = 0; x < pictureWidth; ++x) {
                    const Rgb c = image_.at(x, y);
                    if (c != a && c != b)
                        continue;
                    bool ok = false;
                    for (const Box& bx : boxes)
                        ok = ok || inBox(bx, x, y);
                    if (!ok) {
                        std::ostringstream msg;
                        msg << what << " leaves its box at " << x << ',' << y;
                        throw std::runtime_error(msg.str());
                    }
                }
        };
        within(colour::bumpLight, colour::bumpDark, {leftBumpBox, rightBumpBox}, "bumps");
        within(colour::ovalLight, colour::ovalDark, {leftOvalBox, rightOvalBox}, "ovals");
        within(colour::groove, colour::grooveDeep, {grooveBox}, "groove");
        within(colour::blotch, colour::blotch, {blotchBoxes[0], blotchBoxes[1], blotchBoxes[2]},
               "blotches");
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                if (part(x, y) == Part::Lobe && !inBox(leftLobeBox, x, y) &&
                    !inBox(rightLobeBox, x, y))
                    throw std::runtime_error("lobe leaves its box");
        for (const Box& b : blotchBoxes) {
            int x0 = 999, x1 = -1, y0 = 999, y1 = -1;
            for (int y = b.y0; y <= b.y1; ++y)
                for (int x = b.x0; x <= b.x1; ++x)
                    if (image_.at(x, y) == colour::blotch) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            if (std::tie(x0, x1, y0, y1) != std::tie(b.x0, b.x1, b.y0, b.y1)) {
                std::ostringstream msg;
                msg << "blotch spans " << x0 << '-' << x1 << ", " << y0 << '-' << y1;
                throw std::runtime_error(msg.str());
            }
        }
    }

    const Silhouette& sil_;
    const Tip& tip_;
    Grid<Part> parts_;
    Grid<char> edge_;
    Image image_;
};

// Shades the yellow: darker towards the outline and the lower right, lighter
// inside, dithered; then hands out the three yellows by rank so that their
// shares come out as drawn.
void paintTip(Image& img, const Tip& tip) {
    struct Px {
        int shade;
        int x;
        int y;
    };
    std::vector<Px> pixels;
    for (int y = 0; y < pictureHeight; ++y)
        for (const Span& s : tip.runs[static_cast<std::size_t>(y)])
            for (int x = s.left; x <= s.right; ++x) {
                int d = 1;
                while (d < 6) {
                    bool edge = false;
                    for (int dy = -d; dy <= d && !edge; ++dy)
                        for (int dx = -d; dx <= d && !edge; ++dx)
                            edge = !tip.contains(x + dx, y + dy);
                    if (edge)
                        break;
                    ++d;
                }
                // 0.9 / d + 0.25 * (y - 152) / 45 + 0.2 * |x - 76| / 48 plus 0.55
                // times the dither threshold, in whole 1/144000ths: pixels of
                // the same shade, many at the ranks where the yellows change,
                // keep their order, row by row.
                const int shade = 129600 / d + 800 * (y - 152) + 600 * std::abs(x - 76) +
                                  2475 * (2 * bayerLevel(x, y) + 1);
                pixels.push_back({shade, x, y});
            }
    std::stable_sort(pixels.begin(), pixels.end(),
                     [](const Px& a, const Px& b) { return a.shade > b.shade; });
    const std::size_t n = pixels.size();
    const std::size_t ochre = (n * 16 + 50) / 100, khaki = (n * 25 + 50) / 100;
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb c = i < ochre ? colour::tipOchre
                                : (i < ochre + khaki ? colour::tipKhaki : colour::tipLight);
        img.at(pixels[i].x, pixels[i].y) = c;
    }
    for (const Point& p : tip.strays)
        img.at(p.x, p.y) = (p.x + p.y) % 3 == 0 ? colour::tipKhaki : colour::tipLight;
}

} // namespace

Image drawTongue(const Silhouette& silhouette, const Tip& tip) {
    return TongueArtist(silhouette, tip).draw();
}

Image drawSweet(const Image& tongue, const Silhouette& sil, const Tip& tip) {
    Image img = tongue;
    // Redraw the outline around the yellow where it meets the edge: from the
    // yellow outwards to the old edge, or just past the yellow where the
    // yellow reaches beyond it, and far enough to close over the yellow of
    // the rows above and below.
    auto outerL = [&](int y) { return tip.outerLeft[static_cast<std::size_t>(y)]; };
    auto outerR = [&](int y) { return tip.outerRight[static_cast<std::size_t>(y)]; };
    for (int y = Tip::firstRow; y <= Tip::lastRow + 1; ++y) {
        const bool tongueRow = y <= Silhouette::bottom;
        if (y == Tip::lastRow + 1) {
            for (int x = outerL(y - 1); x <= outerR(y - 1); ++x)
                img.at(x, y) = ink(x, y);
            continue;
        }
        if (outerL(y) >= 0) {
            int from = outerL(y) - 1;
            if (tongueRow)
                from = std::min(from, sil.left(y));
            for (int dy : {-1, 1})
                if (outerL(y + dy) >= 0)
                    from = std::min(from, outerL(y + dy));
            for (int x = from; x < outerL(y); ++x)
                img.at(x, y) = ink(x, y);
        }
        if (outerR(y) >= 0) {
            int to = outerR(y) + 1;
            if (tongueRow)
                to = std::max(to, sil.right(y));
            for (int dy : {-1, 1})
                if (outerR(y + dy) >= 0)
                    to = std::max(to, outerR(y + dy));
            for (int x = outerR(y) + 1; x <= to; ++x)
                img.at(x, y) = ink(x, y);
        }
    }
    paintTip(img, tip);
    writeSucre(img);
    return img;
}

} // namespace art
