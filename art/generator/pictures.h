// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the program as it is drawn, before any file format. The
// drawing is plain C++, without Qt or giflib, so that the tests can build it
// again as another processor's floating point would.
#pragma once

#include "gif.h"
#include "icon.h"
#include "image.h"
#include "menuicon.h"

#include <vector>

namespace art {

struct Pictures {
    Image tongue{0, 0, {}};
    Image sweet{0, 0, {}};
    IndexedImage happyFace;
    IndexedImage unhappyFace;
    std::vector<IconImage> icon;      // the images of papilou.ico
    std::vector<Grid<Rgba>> menuIcon; // at each of menuIconSizes
};

Pictures drawPictures();

} // namespace art
