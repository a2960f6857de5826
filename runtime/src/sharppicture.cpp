// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharppicture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace runtime::detail {

namespace {

// The picture pixel under the centre of device pixel d, along one axis:
// the picture starts at device position start and a picture pixel is
// ratio device pixels wide.
int beneath(int d, double start, double ratio, int size) {
    return std::clamp(int(std::floor((d + 0.5 - start) / ratio)), 0, size - 1);
}

} // namespace

void drawSharpPicture(QPainter& painter, const QImage& picture) {
    const QTransform toDevice = painter.deviceTransform();
    const double ratio = toDevice.m11();
    // Unscaled, or scaled in a way no screen scales: Qt draws it as it is.
    if (toDevice.type() != QTransform::TxScale || ratio != toDevice.m22() || ratio <= 0) {
        painter.drawImage(QPoint(0, 0), picture);
        return;
    }
    // Qt would stretch the picture over every device pixel its edges touch
    // (308 rows for 205 picture rows at 150 %), which moves each row a little
    // and gives the last whole device row the colour of the row above it.
    // So the picture is sampled here, once for each device pixel it covers,
    // and drawn one to one from a whole device position.
    const QRectF target = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
    const QRect device = target.toAlignedRect();
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Every device row takes its picture pixels from the same columns, and a
    // device row under the same picture row as the one above is its copy.
    QImage sampled(device.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<int> columns(static_cast<std::size_t>(device.width()));
    for (int x = 0; x < device.width(); ++x)
        columns[static_cast<std::size_t>(x)] =
            beneath(device.left() + x, target.left(), ratio, source.width());
    int previous = -1;
    for (int y = 0; y < device.height(); ++y) {
        const int row = beneath(device.top() + y, target.top(), ratio, source.height());
        auto* to = reinterpret_cast<QRgb*>(sampled.scanLine(y));
        if (row == previous) {
            std::copy_n(reinterpret_cast<const QRgb*>(sampled.constScanLine(y - 1)), device.width(),
                        to);
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row));
        for (int x = 0; x < device.width(); ++x)
            to[x] = from[columns[static_cast<std::size_t>(x)]];
        previous = row;
    }
    sampled.setDevicePixelRatio(ratio);
    painter.drawImage(toDevice.inverted().map(QPointF(device.topLeft())), sampled);
}

} // namespace runtime::detail
