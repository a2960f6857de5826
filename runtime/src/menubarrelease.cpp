// SPDX-License-Identifier: GPL-3.0-or-later
#include "menubarrelease.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace runtime::detail {

namespace {

// Watches the presses of the whole program, as a press goes to the widget
// under the pointer, not to its window; a child of the bar, it goes with it.
class Release : public QObject {
public:
    explicit Release(QMenuBar& bar) : QObject(&bar), bar_(bar) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // The bar is in its keyboard mode when it has the focus and a title
        // is current; Escape is how the bar itself leaves it, giving the focus
        // back where it was.
        if (w->window() == bar_.window() && w != &bar_ && !bar_.isAncestorOf(w) &&
            bar_.hasFocus() && bar_.activeAction()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&bar_, &escape);
        }
        return false;
    }

private:
    QMenuBar& bar_;
};

} // namespace

void releaseOnMousePress(QMenuBar& bar) {
    new Release(bar);
}

} // namespace runtime::detail
