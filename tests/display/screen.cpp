// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include <QElapsedTimer>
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

bool tongueAtRest(QPoint tongue, QPoint point) {
    const QImage tonguePicture = art("langue.bmp");
    const QImage sweet = art("sucre.bmp");
    QList<QPoint> samples;
    for (int y = 0; y < tonguePicture.height(); y += 3)
        for (int x = 0; x < tonguePicture.width(); x += 3)
            if (tonguePicture.pixel(x, y) != sweet.pixel(x, y) &&
                (QPoint(x, y) - point).manhattanLength() > 12)
                samples << QPoint(x, y);
    if (samples.isEmpty())
        return false;
    QElapsedTimer restingSince;
    return waitUntil([&] {
        const QImage seen = grab(QRect(tongue, tonguePicture.size()));
        bool resting = true;
        for (const QPoint& p : samples)
            resting = resting && seen.pixel(p) == tonguePicture.pixel(p);
        if (!resting)
            restingSince.invalidate();
        else if (!restingSince.isValid())
            restingSince.start();
        return resting && restingSince.elapsed() > 200;
    });
}

} // namespace display
