// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the benchmarks: the least a Qt Widgets program of ours can
// do, one fixed-size window with a menu bar, the size of the solution window,
// at the screen's corner.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
