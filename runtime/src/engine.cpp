// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine.h"

#include "loadedform.h"
#include "widgets.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace runtime::detail {

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}

Engine::~Engine() {
    switch_.destroyAll();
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
    switch_.handlerStarted();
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
        switch_.settle(true);
        if (report_)
            report_(*failure);
        end = 1;
    }
    if (!switch_.handlerEnded())
        return;
    switch_.settle(end || ended_ || loaded_.empty());
    if (end)
        endNow(*end);
    else if (!ended_ && loaded_.empty())
        endNow(0);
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

int Engine::exec() {
    if (!ended_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    switch_.destroyAll();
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
    if (screenOverride_)
        return *screenOverride_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace runtime::detail
