// SPDX-License-Identifier: GPL-3.0-or-later
// Where a picture box shows its keyboard point: the centre of the cross,
// black edged with white, 9 pixels across, drawn over what the box shows
// without it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace support {

// What differs between the two pictures (of one size), as a rectangle; an
// empty one if nothing does.
inline QRect differingArea(const QImage& drawn, const QImage& design) {
    QRect area;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != design.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The design with the cross at p, cut where it reaches past the edges.
inline QImage withCross(const QImage& design, QPoint p) {
    QImage image = design.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(p.x() - 4, p.y() - 1, 9, 3, Qt::white);
    painter.fillRect(p.x() - 1, p.y() - 4, 3, 9, Qt::white);
    painter.fillRect(p.x() - 3, p.y(), 7, 1, Qt::black);
    painter.fillRect(p.x(), p.y() - 3, 1, 7, Qt::black);
    return image;
}

// The point where the drawing is the design with the cross there; (-1, -1)
// when it is the design itself, (-2, -2) when it is neither.
inline QPoint markerCentre(const QImage& drawn, const QImage& design) {
    const QImage seen = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage plain = design.convertToFormat(QImage::Format_RGB32);
    const QRect area = differingArea(seen, plain);
    if (area.isEmpty())
        return {-1, -1};
    // Where some of the cross may lie beneath pixels of its own colours.
    const QRect candidates = area.adjusted(-4, -4, 4, 4) & plain.rect();
    for (int y = candidates.top(); y <= candidates.bottom(); ++y)
        for (int x = candidates.left(); x <= candidates.right(); ++x)
            if (withCross(plain, {x, y}) == seen)
                return {x, y};
    return {-2, -2};
}

} // namespace support
