// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's core: the named windows, the loaded ones, the running of each
// event's handler and the end of the program.
#pragma once

#include "keptwindows.h"
#include "pictures.h"
#include "placement.h"
#include "runtime/clock.h"
#include "runtime/definition.h"
#include "runtime/error.h"
#include "runtime/form.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QObject;

namespace runtime::detail {

// Thrown by End() and caught where the event was delivered.
struct EndRequest {};

struct LoadedForm;

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();

    // The named instance of the window of that definition.
    Form& form(const WindowDef& def);
    Clock& clock() { return *clock_; }

    // The loaded windows, in the order they were loaded.
    void enrol(LoadedForm& form);
    void withdraw(LoadedForm& form);
    int loadedCount() const { return static_cast<int>(loaded_.size()); }

    // Runs one event's handler to its end: ends the program on End or on an
    // error, and when no window is left loaded afterwards.
    void dispatch(const std::function<void()>& handler);
    void endNow(int status);
    // Hides a window: at once outside handlers; inside them, at the end of the
    // outermost handler, or once the window shown in its place is on the
    // screen.
    void takeOffScreen(QWidget& window);
    // Keeps an unloaded window until no handler runs any more, and until the
    // windows shown in the meantime are on the screen.
    void bury(std::unique_ptr<LoadedForm> form);
    // A window just shown, and the moment it is first on the screen.
    void awaitExposure(QWidget& window);
    void exposed(QWidget& window);
    int exec();

    bool ended() const { return ended_; }
    int status() const { return status_; }

    QMargins frameMargins() const { return margins_.current(); }
    // A window was shown or moved: learn its frame, and move the windows
    // placed under a wrong guess of it.
    void noteFrame(const QWidget& window);
    QSize screenPixels() const;

    std::function<void(const Error&)> report;
    std::optional<QSize> screenOverride;
    Pictures pictures;
    KeptWindows keptWindows;

private:
    // The windows hidden inside handlers leave the screen, once the windows
    // shown meanwhile are on it, or at once.
    void hideWindowsTakenOff(bool now = false);
    // Whether a window shown by a handler is not on the screen yet.
    bool awaitingExposure();
    // Whether a loaded window of the program is shown there.
    bool shownByTheProgram(const QWidget* window) const;
    void collectLater();
    void collect();
    void stopTimers();

    std::unique_ptr<Clock> clock_;
    std::map<const WindowDef*, std::unique_ptr<Form>> forms_;
    std::vector<LoadedForm*> loaded_;
    std::vector<QPointer<QWidget>> takenOff_;
    std::vector<std::unique_ptr<LoadedForm>> graveyard_;
    std::vector<QPointer<QWidget>> unexposed_; // shown, not yet on the screen
    bool collectPending_ = false;
    int depth_ = 0;
    bool ended_ = false;    // no handler runs any more
    bool finished_ = false; // the windows are unloaded and the loop told to exit
    int status_ = 0;
    QEventLoop* loop_ = nullptr;
    FrameMargins margins_;
    std::unique_ptr<QObject> context_; // receives the runtime's own queued calls
};

} // namespace runtime::detail
