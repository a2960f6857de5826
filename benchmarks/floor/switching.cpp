// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a switch: the least a Qt Widgets program of ours can do to put
// a new window in the place of the last one, as each load of the program
// does. A click on its button makes a new window (a plain widget with a menu
// bar and that button, the size of the solution window) and shows it; the
// last one is hidden and deleted once the new one is drawn, and the new one
// made active. Built with the probe, which tells what the benchmark times.
// Its windows are titled PAPILOU_FLOOR_TITLE, then " A" or " B".
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <memory>

namespace {

class Switching : public QObject {
public:
    // The first window, and then each one in the place of the last.
    void showNext() {
        last_ = std::move(current_);
        if (last_)
            last_->windowHandle()->removeEventFilter(this);
        const bool first = (count_++ % 2) == 0;
        current_ = std::make_unique<QWidget>();
        current_->setObjectName(first ? QStringLiteral("floorA") : QStringLiteral("floorB"));
        current_->setWindowTitle(first ? QStringLiteral(PAPILOU_FLOOR_TITLE " A")
                                       : QStringLiteral(PAPILOU_FLOOR_TITLE " B"));
        auto* bar = new QMenuBar(current_.get());
        bar->addMenu(QStringLiteral("&Fichier"))
            ->addAction(QStringLiteral("&Quitter"), qApp, &QApplication::quit);
        const int barHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, 484, barHeight);
        auto* button = new QPushButton(QStringLiteral("&Changer"), current_.get());
        button->setObjectName(QStringLiteral("cmd1"));
        // Elsewhere in each window, as the game windows' buttons are, so that
        // the pointer moves to each click.
        button->setGeometry(first ? 20 : 260, barHeight + 20, 150, 30);
        connect(button, &QPushButton::clicked, this, &Switching::showNext);
        current_->setFixedSize(484, barHeight + 418);
        // At the screen's right edge, beside the program's windows, which the
        // benchmark switches in turn with these.
        current_->move(1280 - 484 - 8, 0);
        current_->show();
        current_->windowHandle()->installEventFilter(this);
        if (!last_)
            current_->activateWindow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && last_) {
            // Once the events at hand are handled, as the program does.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    last_.reset();
                    if (current_)
                        current_->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::unique_ptr<QWidget> current_;
    std::unique_ptr<QWidget> last_;
    int count_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    Switching switching;
    switching.showNext();
    return app.exec();
}
