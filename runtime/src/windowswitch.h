// SPDX-License-Identifier: GPL-3.0-or-later
// A switch between two windows, from the handler that hides one and loads the
// next to the moment the old one is gone. Its states, in order:
//
// 1. Inside the handlers. A window hidden takes no clicks from then on, and
//    one unloaded runs no handler any more, but both stay on the screen; an
//    unloaded window's widgets live on, for the handler may still be running
//    in them.
// 2. The outermost handler has returned. The next window is shown already (a
//    Load handler shows its own window). Nothing is hidden yet: the desktop
//    would show between the two windows.
// 3. The next window's first Expose has been handled (Qt has drawn it), or
//    100 ms have passed without one, as on a desktop the user does not see.
//    The new window is made active, the old ones leave the screen, and the
//    unloaded windows are destroyed, each from the event loop.
//
// When the program ends, or an error is reported, every window leaves the
// screen at once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace runtime::detail {

struct LoadedForm;

class WindowSwitch : public QObject {
public:
    WindowSwitch();
    ~WindowSwitch() override;
    WindowSwitch(const WindowSwitch&) = delete;
    WindowSwitch& operator=(const WindowSwitch&) = delete;

    // Around each handler; handlerEnded() is true at the end of the outermost.
    void handlerStarted() { ++depth_; }
    bool handlerEnded();

    // The program shows a window: on the screen at once, made active once it
    // is drawn. A window still on the screen is made active at once.
    void show(QWidget& window);
    // The program hides a window: off the screen at once outside handlers;
    // inside them, once the window shown in its place has been drawn.
    void hide(QWidget& window);
    // An unloaded window, destroyed from the event loop once no handler runs
    // and the windows shown meanwhile have been drawn.
    void discard(std::unique_ptr<LoadedForm> form);

    // Goes on with the switch at the end of the outermost handler; with now,
    // every window hidden leaves the screen at once (the program ends, or
    // shows an error).
    void settle(bool now = false);
    // At the program's end, once the event loop is over.
    void destroyAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's first Expose has been handled, or its time is up.
    void drawn(QWidget* window);
    bool awaitingDrawing();
    void destroyLater();

    int depth_ = 0;
    std::vector<QPointer<QWidget>> undrawn_;  // shown, not yet drawn
    std::vector<QPointer<QWidget>> takenOff_; // hidden, still on the screen
    std::vector<std::unique_ptr<LoadedForm>> discarded_;
    bool destroyPending_ = false;
};

} // namespace runtime::detail
