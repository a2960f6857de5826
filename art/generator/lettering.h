// SPDX-License-Identifier: GPL-3.0-or-later
// The word "SUCRE" in bold italic serif capitals, drawn from strokes of our
// own so that it never depends on the fonts of the machine.
#pragma once

#include "image.h"

namespace art {

void writeSucre(Image& img);

} // namespace art
