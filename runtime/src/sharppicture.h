// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn unscaled at a widget's top-left corner, sharp and whole on
// a scaled screen too.
#pragma once

class QImage;
class QPainter;

namespace runtime::detail {

// Draws the picture at the painter's origin, one picture pixel to a pixel of
// the design. On a scaled screen each device pixel takes the colour of the
// picture pixel under its centre: never a blend of two, and no device row or
// column inside the picture is left out.
void drawSharpPicture(QPainter& painter, const QImage& picture);

} // namespace runtime::detail
