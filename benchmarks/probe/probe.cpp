// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark build of the program: the program itself, with an event
// filter that tells on its standard output, one line to an event, what the
// benchmarks time. Times are in nanoseconds: T of CLOCK_MONOTONIC, CPU of the
// whole process, GUI of its GUI thread.
//   input T CPU GUI            a click or a key has reached a window
//   expose NAME T CPU GUI      a window's first Expose after it is shown
//   active NAME T              a window has become the active one
//   place NAME X Y             where a control is on the screen (a picture box:
//                              its client area's corner; a button: its middle),
//                              told at each first Expose and move of a shown
//                              window
//   overlay show|hide|paint T  the sweet-zone picture over the tongue
//   paint NAME T               any widget painted
//   timer T                    a timer ticked
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

long long clockNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The program's window that a Qt window belongs to.
QWidget* widgetOf(QObject* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// The input line waits for the next line, so that writing it stays out of
// the time from the input to what it brings; the two come out in order.
char heldInput[96] = "";

// One line at once: the benchmark reads them as they come.
void writeHeld() {
    if (heldInput[0])
        std::fputs(heldInput, stdout);
    heldInput[0] = '\0';
}

template <class... Args> void say(const char* format, Args... args) {
    writeHeld();
    std::printf(format, args...);
    std::fflush(stdout);
}

void tellPlaces(QWidget* window) {
    for (const char* name : {"cmd1", "cmd2", "Command1", "pctlangue"}) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w || !w->isVisibleTo(window))
            continue;
        auto* frame = qobject_cast<QFrame*>(w);
        const QPoint at = frame ? w->mapToGlobal(frame->contentsRect().topLeft())
                                : w->mapToGlobal(w->rect().center());
        say("place %s %d %d\n", name, at.x(), at.y());
    }
}

class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            if (o->isWindowType()) {
                const long long t = clockNs(CLOCK_MONOTONIC);
                const long long cpu = clockNs(CLOCK_PROCESS_CPUTIME_ID);
                const long long thread = clockNs(CLOCK_THREAD_CPUTIME_ID);
                writeHeld();
                std::snprintf(heldInput, sizeof heldInput, "input %lld %lld %lld\n", t, cpu,
                              thread);
            }
            break;
        case QEvent::Expose:
            // A window hidden and shown again is told afresh.
            if (o->isWindowType() && !static_cast<QWindow*>(o)->isExposed())
                exposed_.remove(o);
            if (o->isWindowType() && static_cast<QWindow*>(o)->isExposed() &&
                !exposed_.contains(o)) {
                const long long t = clockNs(CLOCK_MONOTONIC);
                const long long cpu = clockNs(CLOCK_PROCESS_CPUTIME_ID);
                const long long thread = clockNs(CLOCK_THREAD_CPUTIME_ID);
                exposed_.insert(o);
                QObject::connect(o, &QObject::destroyed, this, [this, o] { exposed_.remove(o); });
                if (QWidget* w = widgetOf(o)) {
                    say("expose %s %lld %lld %lld\n", qPrintable(w->objectName()), t, cpu, thread);
                    tellPlaces(w);
                }
            }
            break;
        case QEvent::Move:
            // Told once the events at hand are handled, and only for a window
            // on the screen already (its first Expose tells them), so that the
            // probe's own work stays out of what it times.
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
                exposed_.contains(static_cast<QWidget*>(o)->windowHandle()) &&
                !moved_.contains(o)) {
                moved_.insert(o);
                QMetaObject::invokeMethod(
                    this,
                    [this, o, w = QPointer<QWidget>(static_cast<QWidget*>(o))] {
                        moved_.remove(o);
                        // Not for a window on its way out.
                        if (w && w->isVisible())
                            tellPlaces(w);
                    },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::WindowActivate:
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                say("active %s %lld\n", qPrintable(o->objectName()), clockNs(CLOCK_MONOTONIC));
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Paint:
            if (o->isWidgetType() && o->objectName() == QLatin1String("Picture2")) {
                const char* what = e->type() == QEvent::Show   ? "show"
                                   : e->type() == QEvent::Hide ? "hide"
                                                               : "paint";
                say("overlay %s %lld\n", what, clockNs(CLOCK_MONOTONIC));
            }
            if (e->type() == QEvent::Paint && o->isWidgetType())
                say("paint %s %lld\n", qPrintable(o->objectName()), clockNs(CLOCK_MONOTONIC));
            break;
        case QEvent::Timer:
            if (o->inherits("QTimer"))
                say("timer %lld\n", clockNs(CLOCK_MONOTONIC));
            break;
        default:
            break;
        }
        return false;
    }

private:
    QSet<QObject*> exposed_;
    QSet<QObject*> moved_;
};

void installProbe() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new Probe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
