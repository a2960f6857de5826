// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include "pictures.h"
#include "text.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>
#include <map>
#include <utility>

namespace runtime::detail {

namespace {

// The menu bar's extension button, which none of the program's menu bars
// needs: the style's own pictures, at each size it has them in (the newer Qt
// adds one of 128 pixels), read as the PNG they are. The style would have Qt guess their format,
// which loads every image plugin (some 3.5 million instructions at start); listing the style's
// pictures to find the sizes would cost nearly as much.
QIcon extensionIcon(Qt::LayoutDirection direction) {
    const QString name = direction == Qt::RightToLeft ? QStringLiteral("toolbar-ext-h-rtl-%1.png")
                                                      : QStringLiteral("toolbar-ext-h-%1.png");
    QIcon icon;
    for (int size : {8, 16, 32, 128}) {
        const QString file =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name.arg(size);
        if (!QFile::exists(file))
            continue;
        const QImage image = readPicture(file);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Fusion, whose own palette is the program's. A palette that comes from the
// style is shared by every widget of every window; one set on the application
// would give each new widget a copy of its own, and the style's pixmap cache,
// whose keys include the palette, would fill up with the same button drawn
// again at every load.
class Look : public QProxyStyle {
public:
    Look() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QPalette standardPalette() const override {
        QPalette palette = baseStyle()->standardPalette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        return palette;
    }
    // Whatever the desktop proposes, the same colours.
    void polish(QPalette& palette) override { palette = standardPalette(); }
    using QProxyStyle::polish;

    // Each menu bar asks for the icon of its extension button when it is
    // made, and the style would read it from its files at every window built.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const auto key = std::pair(icon, widget ? widget->layoutDirection() : Qt::LeftToRight);
        auto it = icons_.find(key);
        if (it == icons_.end()) {
            QIcon made =
                icon == SP_ToolBarHorizontalExtensionButton ? extensionIcon(key.second) : QIcon();
            if (made.isNull())
                made = QProxyStyle::standardIcon(icon, option, widget);
            it = icons_.emplace(key, made).first;
        }
        return it->second;
    }

private:
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> icons_;
};

} // namespace

Families setUpLook(const Fonts& fonts) {
    QApplication::setStyle(new Look); // the application owns its style
    // The installed families by name, as fontconfig lists them: hasFamily()
    // would have it resolve each name as an alias first.
    const QStringList installed = QFontDatabase::families();
    Families families;
    for (const StandIns& standIns : fonts.standIns) {
        QString family = qs(standIns.family);
        for (auto by = standIns.by.begin();
             by != standIns.by.end() && !installed.contains(family, Qt::CaseInsensitive); ++by)
            family = qs(*by);
        families.emplace(standIns.family, family);
    }
    QApplication::setFont(makeFont(fonts.standard, families));
    return families;
}

QColor toQColor(Color color) {
    if (color & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        // Button face, the one system colour the windows use.
        if ((color & 0xFFu) == 15)
            return palette.color(QPalette::Button);
    } else if (color <= 0x00FFFFFFu) {
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    }
    throw error(
        ErrorCode::InvalidValue,
        QStringLiteral("Valeur de couleur incorrecte : 0x%1").arg(color, 8, 16, QChar('0')));
}

// Applied as pixels, so that no dpi setting moves a layout.
QFont makeFont(const Font& font, const Families& families) {
    QFont q = QApplication::font();
    if (font.family) {
        const auto installed = families.find(font.family);
        q.setFamily(installed != families.end() ? installed->second : qs(font.family));
    }
    if (font.points > 0)
        q.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

} // namespace runtime::detail
