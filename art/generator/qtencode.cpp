// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtencode.h"

#include <QBuffer>
#include <QByteArray>

#include <sstream>
#include <stdexcept>
#include <string>

namespace art {

std::vector<std::uint8_t> encodeWithQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        throw std::runtime_error(std::string("cannot encode ") + format);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> encodeBmp(const Image& img) {
    constexpr int pixelsPerMetre = 3780; // 96 dots per inch
    // Qt writes an image without alpha as 24 bits a pixel, uncompressed.
    QImage q(img.width(), img.height(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.at(x, y);
            q.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    q.setDotsPerMeterX(pixelsPerMetre);
    q.setDotsPerMeterY(pixelsPerMetre);
    return encodeWithQt(q, "BMP");
}

namespace {

// At 100 dots per inch, which Qt gives an image where no screen is known:
// set, so that a screen or an application object changes no byte.
std::vector<std::uint8_t> encodePng(QImage& q) {
    constexpr int pixelsPerMetre = 3937;
    q.setDotsPerMeterX(pixelsPerMetre);
    q.setDotsPerMeterY(pixelsPerMetre);
    return encodeWithQt(q, "PNG");
}

} // namespace

std::vector<std::uint8_t> encodePng(const IconImage& img) {
    if (img.bitsPerPixel != 4)
        throw std::runtime_error("only the 16-colour images go to PNG");
    QImage q(img.size, img.size, QImage::Format_ARGB32);
    for (int y = 0; y < img.size; ++y)
        for (int x = 0; x < img.size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * img.size + x);
            const auto& c = vga[img.pixels[i]];
            q.setPixel(x, y, img.mask[i] ? qRgba(0, 0, 0, 0) : qRgb(c[0], c[1], c[2]));
        }
    return encodePng(q);
}

std::vector<std::uint8_t> encodeMenuPng(const Grid<Rgba>& icon) {
    QImage q(icon.width(), icon.height(), QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const Rgba c = icon.at(x, y);
            q.setPixel(x, y, qRgba(c.r, c.g, c.b, c.a));
        }
    return encodePng(q);
}

std::vector<std::uint8_t> encodeMenuSvg(const Grid<Rgba>& icon) {
    const std::vector<std::uint8_t> png = encodeMenuPng(icon);
    const QByteArray base64 =
        QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()))
            .toBase64();
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << icon.width() << "\" height=\"" << icon.height() << "\" viewBox=\"0 0 " << icon.width()
        << ' ' << icon.height() << "\">\n"
        << "<image width=\"" << icon.width() << "\" height=\"" << icon.height()
        << "\" xlink:href=\"data:image/png;base64," << base64.toStdString() << "\"/>\n"
        << "</svg>\n";
    const std::string text = svg.str();
    return {text.begin(), text.end()};
}

} // namespace art
