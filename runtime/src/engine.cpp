// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine.h"

#include "loadedform.h"
#include "widgets.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace runtime::detail {

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), context_(std::make_unique<QObject>()) {}

Engine::~Engine() {
    graveyard_.clear();
    forms_.clear();
}

Form& Engine::form(const WindowDef& def) {
    auto& slot = forms_[&def];
    if (!slot)
        slot = std::make_unique<Form>(*this, def);
    return *slot;
}

void Engine::enrol(LoadedForm& form) {
    loaded_.push_back(&form);
}

void Engine::withdraw(LoadedForm& form) {
    std::erase(loaded_, &form);
}

void Engine::dispatch(const std::function<void()>& handler) {
    if (ended_)
        return;
    ++depth_;
    std::optional<int> end;
    std::optional<Error> failure;
    try {
        handler();
    } catch (const EndRequest&) {
        end = 0;
    } catch (const Error& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = Error(ErrorCode::Internal, e.what());
    } catch (...) {
        // Nothing may leave a handler for Qt, which would not survive it.
        failure = Error(ErrorCode::Internal, "Erreur interne");
    }
    if (failure) {
        // The program is over from here: while the user reads the message
        // (a modal box runs its own event loop), no timer ticks and no click
        // or close runs a handler.
        ended_ = true;
        stopTimers();
        hideWindowsTakenOff(true);
        if (report)
            report(*failure);
        end = 1;
    }
    if (--depth_ > 0)
        return;
    hideWindowsTakenOff(end || ended_ || loaded_.empty());
    if (end)
        endNow(*end);
    else if (!ended_ && loaded_.empty())
        endNow(0);
    if (!graveyard_.empty())
        collectLater();
}

void Engine::stopTimers() {
    for (LoadedForm* form : loaded_)
        form->stopTimers();
}

void Engine::endNow(int status) {
    if (ended_ && finished_)
        return;
    ended_ = true;
    finished_ = true;
    status_ = status;
    for (auto& [def, form] : forms_)
        form->unload();
    if (loop_)
        loop_->exit(status);
}

void Engine::takeOffScreen(QWidget& window) {
    if (depth_ == 0)
        window.hide();
    else
        takenOff_.emplace_back(&window);
}

void Engine::hideWindowsTakenOff(bool now) {
    // While a window shown in their place is not on the screen yet, they stay:
    // they go once it has been drawn.
    if (!now && awaitingExposure())
        return;
    // Each still hidden as the program sees it: a window may have been hidden
    // and shown again in the same handler.
    for (const QPointer<QWidget>& window : std::exchange(takenOff_, {})) {
        if (window && !shownByTheProgram(window))
            window->hide();
    }
}

void Engine::bury(std::unique_ptr<LoadedForm> form) {
    graveyard_.push_back(std::move(form));
    if (depth_ == 0)
        collectLater();
}

void Engine::awaitExposure(QWidget& window) {
    unexposed_.emplace_back(&window);
    // A window that the window system never exposes (on another desktop,
    // say) holds the clean-up back no longer than a moment.
    QTimer::singleShot(100, context_.get(), [this, shown = QPointer<QWidget>(&window)] {
        if (shown)
            exposed(*shown);
    });
}

bool Engine::awaitingExposure() {
    // Only windows still shown as the program sees them.
    std::erase_if(unexposed_, [this](const QPointer<QWidget>& w) {
        return !w || !w->isVisible() || !shownByTheProgram(w);
    });
    return !unexposed_.empty();
}

bool Engine::shownByTheProgram(const QWidget* window) const {
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [&](const LoadedForm* f) { return f->window.get() == window && f->shown; });
}

void Engine::exposed(QWidget& window) {
    std::erase(unexposed_, QPointer<QWidget>(&window));
    if (depth_ > 0)
        return;
    hideWindowsTakenOff();
    if (!graveyard_.empty())
        collectLater();
}

// The widgets of an unloaded window may still be on the call stack of the
// event that unloaded it: they go from the event loop. And they go only once
// the window shown in its place is on the screen, so that their clean-up does
// not delay it.
void Engine::collectLater() {
    if (collectPending_ || awaitingExposure())
        return;
    collectPending_ = true;
    QMetaObject::invokeMethod(
        context_.get(), [this] { collect(); }, Qt::QueuedConnection);
}

void Engine::collect() {
    collectPending_ = false;
    // Inside a handler that runs an event loop of its own (a message box,
    // say), the windows it unloaded must live on: the end of the outermost
    // handler asks again.
    if (depth_ > 0)
        return;
    graveyard_.clear();
}

int Engine::exec() {
    if (!ended_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    graveyard_.clear();
    return status_;
}

void Engine::noteFrame(const QWidget& window) {
    if (!margins_.learn(window))
        return;
    for (LoadedForm* form : loaded_)
        if (form->window->isVisible())
            placeFrame(*form);
}

QSize Engine::screenPixels() const {
    if (screenOverride)
        return *screenOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace runtime::detail
