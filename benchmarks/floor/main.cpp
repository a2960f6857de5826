// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the benchmarks: what a careful Qt Widgets program of ours
// does and no more, one fixed-size window with a menu bar, the size of the
// solution window, at the screen's corner. It avoids what a careful program
// avoids: its font is asked by a family that is installed, not by an alias
// that fontconfig must resolve, and the menu bar's extension icon is read as
// the PNG it is (the style would have Qt guess its format, which loads every
// image plugin).
#include <QApplication>
#include <QImageReader>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>

namespace {

class Style : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        QIcon extension;
        for (int size : {8, 16, 32}) {
            // Told the format and to guess none, Qt asks no image plugin.
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
                    .arg(size),
                "png");
            reader.setAutoDetectImageFormat(false);
            extension.addPixmap(QPixmap::fromImage(reader.read()));
        }
        return extension;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new Style); // the application owns its style
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(PAPILOU_FLOOR_TITLE));
    window.menuBar()
        ->addMenu(QStringLiteral("&Fichier"))
        ->addAction(QStringLiteral("&Quitter"), &app, &QApplication::quit);
    auto* client = new QWidget(&window);
    client->setFixedSize(484, 418);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.move(0, 0);
    window.show();
    return app.exec();
}
