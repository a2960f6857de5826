// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine.h"

#include "loadedform.h"
#include "widgets.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace runtime::detail {

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), windows_([this] { return handlerRunning(); }) {}

Engine::~Engine() = default;

Form& Engine::form(const WindowDef& def) {
    auto& slot = forms_[&def];
    if (!slot)
        slot = std::make_unique<Form>(*this, def);
    return *slot;
}

void Engine::deliver(LoadedForm& form, const std::string& control, Event event) {
    if (ended_)
        return;
    // An unloaded window runs no handler, and a hidden one takes no clicks,
    // even those already on their way to it.
    if (!windows_.loaded(form) || (event == Event::Click && !windows_.shown(form)))
        return;
    auto it = form.handlers.find(std::pair(control, event));
    if (it != form.handlers.end())
        dispatch(it->second);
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
        windows_.settle(true);
        if (report_)
            report_(*failure);
        end = 1;
    }
    if (--depth_ > 0)
        return;
    windows_.settle(end || ended_ || windows_.loadedCount() == 0);
    if (end)
        endNow(*end);
    else if (!ended_ && windows_.loadedCount() == 0)
        endNow(0);
}

void Engine::stopTimers() {
    for (LoadedForm* form : windows_.loadedForms())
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

int Engine::exec() {
    if (!ended_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    windows_.destroyDiscarded();
    return status_;
}

void Engine::noteFrame(const QWidget& window) {
    if (!margins_.learn(window))
        return;
    for (LoadedForm* form : windows_.loadedForms())
        if (form->window->isVisible())
            placeFrame(*form->window, form->form.definition(), form->top, form->left,
                       margins_.current());
}

QSize Engine::screenPixels() const {
    if (screenOverride_)
        return *screenOverride_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace runtime::detail
