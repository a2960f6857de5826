// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's cross as the program draws it over the tongue picture, for
// the tests that find it on the screen or in a window.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

namespace support {

// The picture with the cross drawn in the middle of that rectangle of it,
// where the rectangle is the cross's 9 x 9 pixels with the part outside the
// picture cut off: black one pixel wide, edged with white.
inline QImage withCrossIn(QImage picture, QRect cross) {
    const int x = cross.width() == 9 || cross.left() > 0 ? cross.left() + 4 : cross.right() - 4;
    const int y = cross.height() == 9 || cross.top() > 0 ? cross.top() + 4 : cross.bottom() - 4;
    QPainter painter(&picture);
    painter.fillRect(x - 4, y - 1, 9, 3, Qt::white);
    painter.fillRect(x - 1, y - 4, 3, 9, Qt::white);
    painter.fillRect(x - 3, y, 7, 1, Qt::black);
    painter.fillRect(x, y - 3, 1, 7, Qt::black);
    return picture;
}

} // namespace support
