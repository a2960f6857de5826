#include "engine.h"

#include "loadedform.h"
#include "widgets.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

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
    }
    if (failure) {
        // The program is over from here: while the user reads the message
        // (a modal box runs its own event loop), no timer ticks and no click
        // or close runs a handler.
        ended_ = true;
        stopTimers();
        if (report)
            report(*failure);
        end = 1;
    }
    --depth_;
    if (end)
        endNow(*end);
    else if (depth_ == 0 && !ended_ && loaded_.empty())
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

void Engine::bury(std::unique_ptr<LoadedForm> form) {
    graveyard_.push_back(std::move(form));
    if (!collectPending_) {
        collectPending_ = true;
        QMetaObject::invokeMethod(
            context_.get(), [this] { collect(); }, Qt::QueuedConnection);
    }
}

void Engine::collect() {
    collectPending_ = false;
    if (depth_ > 0) {
        // Still inside a handler (a message box, say): later.
        collectPending_ = true;
        QTimer::singleShot(10, context_.get(), [this] { collect(); });
        return;
    }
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
