// SPDX-License-Identifier: GPL-3.0-or-later
// The happy face (a hit) and the unhappy face (a miss), as GIF images with a
// transparent rim around opaque grey.
#pragma once

#include "gif.h"

namespace art {

IndexedImage drawHappyFace();
IndexedImage drawUnhappyFace();

} // namespace art
