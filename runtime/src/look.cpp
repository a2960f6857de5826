#include "look.h"

#include "text.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>

namespace runtime::detail {

void setUpLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    QApplication::setPalette(palette);
    // Where the labels' hand-written face is missing: its free look-alike, then a
    // rounded sans, then the sans that every Debian desktop has.
    QFont::insertSubstitutions(
        QStringLiteral("Comic Sans MS"),
        {QStringLiteral("Comic Neue"), QStringLiteral("Comfortaa"), QStringLiteral("DejaVu Sans")});
    // The buttons were laid out for a narrow sans: this one, metric-compatible
    // with the common office sans, leaves every caption a margin inside its
    // button (a wider sans fills "&Afficher la solution" edge to edge).
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

QColor toQColor(Color color) {
    if (color & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFFu) {
        case 4:
        case 15:
            return palette.color(QPalette::Button);
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::Text);
        case 18:
            return palette.color(QPalette::ButtonText);
        }
    } else if (color <= 0x00FFFFFFu) {
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    }
    throw error(
        ErrorCode::InvalidValue,
        QStringLiteral("Valeur de couleur incorrecte : 0x%1").arg(color, 8, 16, QChar('0')));
}

// Applied as pixels, so that no dpi setting moves a layout.
QFont makeFont(const Font& font) {
    QFont q = QApplication::font();
    if (font.family)
        q.setFamily(qs(font.family));
    if (font.points > 0)
        q.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

} // namespace runtime::detail
