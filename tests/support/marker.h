// Where a picture box shows its keyboard point: the centre of the black
// cross that differs from what the box shows without it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <algorithm>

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

// The cross's centre: the row and the column that hold the most black pixels
// not in the design (its two arms; at an edge the cross is cut). (-1, -1)
// when no such pixel is there.
inline QPoint markerCentre(const QImage& drawn, const QImage& design) {
    QVector<int> rows(drawn.height()), columns(drawn.width());
    bool any = false;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != design.pixel(x, y) && (drawn.pixel(x, y) & 0xffffff) == 0) {
                ++rows[y];
                ++columns[x];
                any = true;
            }
    if (!any)
        return {-1, -1};
    const auto most = [](const QVector<int>& counts) {
        return int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    };
    return {most(columns), most(rows)};
}

} // namespace support
