// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "faces.h"
#include "silhouette.h"
#include "tip.h"
#include "tongue.h"

namespace art {

// Draws the tongue before the sweet picture and the menu icons, which both take it as input, and
// stores the menu icons in the order of menuIconSizes.
Pictures drawPictures() {
    const Silhouette silhouette;
    const Tip tip = yellowTip();
    Pictures p;
    p.tongue = drawTongue(silhouette, tip);
    p.sweet = drawSweet(p.tongue, silhouette, tip);
    p.happyFace = drawHappyFace();
    p.unhappyFace = drawUnhappyFace();
    p.icon = drawIcon();
    for (const int size : menuIconSizes)
        p.menuIcon.push_back(drawMenuIcon(p.tongue, silhouette, size));
    return p;
}

} // namespace art
