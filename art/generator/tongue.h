// SPDX-License-Identifier: GPL-3.0-or-later
// The tongue picture and the sweet-zone picture drawn over it.
#pragma once

#include "image.h"
#include "silhouette.h"
#include "tip.h"

namespace art {

Image drawTongue(const Silhouette& silhouette, const Tip& tip);

// The tongue with its tip painted yellow and the word written across it; it
// differs from the tongue only inside x 14 to 131, y 111 to 198.
Image drawSweet(const Image& tongue, const Silhouette& silhouette, const Tip& tip);

} // namespace art
