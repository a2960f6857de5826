// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows.h"

#include "loadedform.h"
#include "widgets.h"

#include <QEvent>
#include <QPointer>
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

Windows::Windows(std::function<bool()> handlerRunning)
    : handlerRunning_(std::move(handlerRunning)) {}

// The windows go before this object, out of its list first: their widgets'
// last events find no window of theirs left.
Windows::~Windows() {
    std::vector<Entry> gone = std::exchange(entries_, {});
}

LoadedForm& Windows::add(std::unique_ptr<LoadedForm> form) {
    return *entries_.emplace_back(Entry{std::move(form), State::Hidden}).form;
}

// Every window handed to the operations below was added first.
Windows::Entry& Windows::entryOf(const LoadedForm& form) {
    return *std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.form.get() == &form; });
}

Windows::State Windows::state(const LoadedForm& form) const {
    for (const Entry& e : entries_)
        if (e.form.get() == &form)
            return e.state;
    return State::Discarded;
}

LoadedForm* Windows::loadedOf(const Form& form) const {
    for (const Entry& e : entries_)
        if (&e.form->form == &form && loaded(e.state))
            return e.form.get();
    return nullptr;
}

std::vector<LoadedForm*> Windows::loadedForms() const {
    std::vector<LoadedForm*> forms;
    for (const Entry& e : entries_)
        if (loaded(e.state))
            forms.push_back(e.form.get());
    return forms;
}

int Windows::loadedCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return loaded(e.state); }));
}

void Windows::show(LoadedForm& form) {
    Entry& e = entryOf(form);
    FormWindow& window = *form.window;
    switch (e.state) {
    case State::Hidden:
        break;
    case State::Showing:
    case State::Shown:
    case State::HiddenOnScreen:
        // On the screen already, so drawn or about to be.
        if (e.state == State::HiddenOnScreen)
            e.state = State::Shown;
        window.activateWindow();
        return;
    case State::UnloadedOnScreen:
    case State::Discarded:
        return;
    }
    e.state = State::Showing;
    window.show();
    // Asked to be made active before it is drawn, Qt would wait for the window
    // to be mapped and then for the window manager's answer; most window
    // managers make a new window active on their own anyway.
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(this);
    QTimer::singleShot(drawingWaitMs, this,
                       [this, shown = QPointer<QWidget>(&window)] { drawn(shown); });
}

void Windows::hide(LoadedForm& form) {
    Entry& e = entryOf(form);
    if (e.state != State::Showing && e.state != State::Shown && e.state != State::HiddenOnScreen)
        return;
    if (handlerRunning_()) {
        e.state = State::HiddenOnScreen;
        return;
    }
    e.state = State::Hidden;
    form.window->hide();
}

void Windows::unload(LoadedForm& form) {
    Entry& e = entryOf(form);
    if (!loaded(e.state))
        return;
    form.stopTimers();
    if (e.state != State::Hidden && handlerRunning_()) {
        e.state = State::UnloadedOnScreen;
        return;
    }
    e.state = State::Discarded;
    form.window->hide();
    if (!handlerRunning_())
        destroyLater();
}

// Qt draws a window as it handles its first Expose: told just after.
bool Windows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose)
        return false;
    auto* handle = qobject_cast<QWindow*>(watched);
    if (!handle || !handle->isExposed())
        return false;
    handle->removeEventFilter(this);
    for (const Entry& e : entries_)
        if (e.state == State::Showing && e.form->window->windowHandle() == handle)
            QMetaObject::invokeMethod(
                this, [this, window = QPointer<QWidget>(e.form->window.get())] { drawn(window); },
                Qt::QueuedConnection);
    return false;
}

void Windows::drawn(QWidget* window) {
    auto e = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return window && e.form->window.get() == window && e.state == State::Showing;
    });
    if (e == entries_.end())
        return;
    e->state = State::Shown;
    if (window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
    if (!handlerRunning_())
        settle();
}

bool Windows::awaitingDrawing() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.state == State::Showing && e.form->window->isVisible();
    });
}

void Windows::settle(bool now) {
    if (!now && awaitingDrawing())
        return;
    // Hidden once their states are right: hiding a window sends events.
    std::vector<QPointer<QWidget>> leaving;
    for (Entry& e : entries_) {
        if (e.state == State::HiddenOnScreen)
            e.state = State::Hidden;
        else if (e.state == State::UnloadedOnScreen)
            e.state = State::Discarded;
        else
            continue;
        leaving.emplace_back(e.form->window.get());
    }
    for (const QPointer<QWidget>& window : leaving)
        if (window)
            window->hide();
    if (std::any_of(entries_.begin(), entries_.end(),
                    [](const Entry& e) { return e.state == State::Discarded; }))
        destroyLater();
}

// The widgets of an unloaded window may still be on the call stack of the
// event that unloaded it: they go from the event loop, and only once the
// window shown in its place is drawn, so that their destruction does not
// delay it.
void Windows::destroyLater() {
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
            if (!handlerRunning_())
                destroyDiscarded();
        },
        Qt::QueuedConnection);
}

void Windows::destroyDiscarded() {
    std::vector<Entry> gone;
    for (auto e = entries_.begin(); e != entries_.end();) {
        if (e->state == State::Discarded) {
            gone.push_back(std::move(*e));
            e = entries_.erase(e);
        } else {
            ++e;
        }
    }
}

} // namespace runtime::detail
