// SPDX-License-Identifier: GPL-3.0-or-later
#include "tongueregions.h"

#include "zones.h"

namespace tongueregions {

using runtime::Rect;
using runtime::Region;

namespace {

// 15 twips to the pixel; a zone covers each pixel it reaches into, its seam
// included.
constexpr int pixel(int twips) {
    return twips / 15;
}

Rect pixelsOf(const zones::Zone& z) {
    const int left = pixel(z.left), top = pixel(z.top);
    return {left, top, pixel(z.left + z.width - 1) - left + 1,
            pixel(z.top + z.height - 1) - top + 1};
}

Rect columns(const Band& b, int first, int last) {
    return {first, b.top, last - first + 1, b.bottom - b.top + 1};
}

} // namespace

std::vector<Region> all() {
    Region tipRegion{tip, {}, "sur le bout de la langue"},
        nearTipRegion{nearTip, {}, "près du bout de la langue"},
        backRegion{back, {}, "sur le fond de la langue"},
        leftRegion{leftSide, {}, "sur le côté gauche"},
        middleRegion{middle, {}, "sur le milieu de la langue"},
        rightRegion{rightSide, {}, "sur le côté droit"};
    for (int n = zones::firstSensitive; n <= zones::count; ++n)
        tipRegion.rects.push_back(pixelsOf(zones::number(n)));
    for (const Band& b : outline) {
        if (b.top >= firstRowOfTip) {
            nearTipRegion.rects.push_back(columns(b, b.left, b.right));
        } else if (b.bottom <= lastRowOfBack) {
            backRegion.rects.push_back(columns(b, b.left, b.right));
        } else {
            leftRegion.rects.push_back(columns(b, b.left, firstColumnOfMiddle - 1));
            middleRegion.rects.push_back(columns(b, firstColumnOfMiddle, lastColumnOfMiddle));
            rightRegion.rects.push_back(columns(b, lastColumnOfMiddle + 1, b.right));
        }
    }
    // The whole picture, behind the tongue's regions.
    Region outsideRegion{outside, {{0, 0, 149, 205}}, "en dehors de la langue"};
    return {tipRegion,    nearTipRegion, backRegion,   leftRegion,
            middleRegion, rightRegion,   outsideRegion};
}

} // namespace tongueregions
