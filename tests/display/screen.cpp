// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace display {

QImage grab(QRect area) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QColor pixel(QPoint screen) {
    return grab(QRect(screen, QSize(1, 1))).pixelColor(0, 0);
}

QImage grabWhole(const XSession& x) {
    QImage image;
    image.loadFromData(x.tool("import", {"-window", "root", "png:-"}), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage art(const char* name) {
    return QImage(QStringLiteral(PAPILOU_ART_DIR "/") + QLatin1String(name))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace display
