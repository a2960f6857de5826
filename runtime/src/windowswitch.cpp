// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowswitch.h"

#include "loadedform.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace runtime::detail {

namespace {
// How long a window shown may keep the old one on the screen without being
// drawn.
constexpr int drawingWaitMs = 100;
} // namespace

WindowSwitch::WindowSwitch() = default;
WindowSwitch::~WindowSwitch() = default;

bool WindowSwitch::handlerEnded() {
    return --depth_ == 0;
}

void WindowSwitch::show(QWidget& window) {
    std::erase(takenOff_, QPointer<QWidget>(&window));
    // Hidden by the program but not yet off the screen: it is drawn already.
    if (window.isVisible()) {
        window.activateWindow();
        return;
    }
    window.show();
    undrawn_.emplace_back(&window);
    // Asked to be made active before it is drawn, Qt would wait for the window
    // to be mapped and then for the window manager's answer; most window
    // managers make a new window active on their own anyway.
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(this);
    QTimer::singleShot(drawingWaitMs, this,
                       [this, shown = QPointer<QWidget>(&window)] { drawn(shown); });
}

void WindowSwitch::hide(QWidget& window) {
    std::erase(undrawn_, QPointer<QWidget>(&window));
    if (depth_ == 0)
        window.hide();
    else if (std::find(takenOff_.begin(), takenOff_.end(), &window) == takenOff_.end())
        takenOff_.emplace_back(&window);
}

void WindowSwitch::discard(std::unique_ptr<LoadedForm> form) {
    discarded_.push_back(std::move(form));
    if (depth_ == 0)
        destroyLater();
}

// Qt draws a window as it handles its first Expose: told just after.
bool WindowSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose)
        return false;
    auto* handle = qobject_cast<QWindow*>(watched);
    if (!handle || !handle->isExposed())
        return false;
    handle->removeEventFilter(this);
    for (const QPointer<QWidget>& window : undrawn_)
        if (window && window->windowHandle() == handle)
            QMetaObject::invokeMethod(
                this, [this, window] { drawn(window); }, Qt::QueuedConnection);
    return false;
}

void WindowSwitch::drawn(QWidget* window) {
    if (!window || std::find(undrawn_.begin(), undrawn_.end(), window) == undrawn_.end())
        return;
    std::erase(undrawn_, QPointer<QWidget>(window));
    if (window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
    if (depth_ == 0)
        settle();
}

bool WindowSwitch::awaitingDrawing() {
    std::erase_if(undrawn_, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    return !undrawn_.empty();
}

void WindowSwitch::settle(bool now) {
    if (!now && awaitingDrawing())
        return;
    for (const QPointer<QWidget>& window : std::exchange(takenOff_, {}))
        if (window)
            window->hide();
    if (!discarded_.empty())
        destroyLater();
}

// The widgets of an unloaded window may still be on the call stack of the
// event that unloaded it: they go from the event loop, and only once the
// window shown in its place is drawn, so that their destruction does not
// delay it.
void WindowSwitch::destroyLater() {
    if (destroyPending_ || awaitingDrawing())
        return;
    destroyPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            destroyPending_ = false;
            // Inside a handler that runs an event loop of its own (a message
            // box, say), the windows it unloaded live on: the end of the
            // outermost handler asks again.
            if (depth_ == 0)
                discarded_.clear();
        },
        Qt::QueuedConnection);
}

void WindowSwitch::destroyAll() {
    discarded_.clear();
}

} // namespace runtime::detail
