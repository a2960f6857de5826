// SPDX-License-Identifier: GPL-3.0-or-later
// With PAPILOU_STOP_AT_FIRST_PAINT set, the program ends right after its
// first window's first paint, with status 0, so that callgrind counts the
// instructions from exec to that paint and no further. Otherwise it does
// nothing.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdlib>

namespace {

class StopAtFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Expose || !o->isWindowType() ||
            !static_cast<QWindow*>(o)->isExposed())
            return false;
        // Qt paints a window, and hands its pixels to the window system, as
        // it handles its first Expose.
        o->event(e);
        std::_Exit(0);
    }
};

void installStop() {
    if (!qEnvironmentVariableIsSet("PAPILOU_STOP_AT_FIRST_PAINT"))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new StopAtFirstPaint(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStop)
