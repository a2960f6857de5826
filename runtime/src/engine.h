// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's core: the named windows, the loaded ones, the running of each
// event's handler and the end of the program.
#pragma once

#include "pictures.h"
#include "placement.h"
#include "runtime/clock.h"
#include "runtime/definition.h"
#include "runtime/error.h"
#include "runtime/form.h"
#include "windowswitch.h"

#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QEventLoop;
class QWidget;

namespace runtime::detail {

// Thrown by End() and caught where the event was delivered.
struct EndRequest {};

struct LoadedForm;

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The named instance of the window of that definition.
    Form& form(const WindowDef& def);
    Clock& clock() { return *clock_; }
    Pictures& pictures() { return pictures_; }
    // The switches between windows: showing, hiding and destroying them.
    WindowSwitch& windows() { return switch_; }

    // The loaded windows, in the order they were loaded: a window enrols as
    // it is loaded and withdraws as it is unloaded.
    void enrol(LoadedForm& form);
    void withdraw(LoadedForm& form);
    int loadedCount() const { return static_cast<int>(loaded_.size()); }

    // Runs one event's handler to its end: ends the program on End or on an
    // error, and when no window is left loaded afterwards.
    void dispatch(const std::function<void()>& handler);
    void endNow(int status);
    int exec();

    bool ended() const { return ended_; }
    int status() const { return status_; }

    // True the first time in the run that a text is to be heard that is
    // heard once.
    bool firstHearing(const QString& text) { return heardOnce_.insert(text).second; }

    QMargins frameMargins() const { return margins_.current(); }
    // A window was shown or moved: learn its frame, and move the windows
    // placed under a wrong guess of it.
    void noteFrame(const QWidget& window);
    QSize screenPixels() const;

    // What the user is told of an error, by default a message box; and a
    // screen of another size than the real one. Both for the tests.
    void setReporter(std::function<void(const Error&)> report) { report_ = std::move(report); }
    void setScreenPixels(QSize size) { screenOverride_ = size; }

private:
    void stopTimers();

    std::unique_ptr<Clock> clock_;
    Pictures pictures_;
    std::function<void(const Error&)> report_;
    std::optional<QSize> screenOverride_;
    FrameMargins margins_;
    std::map<const WindowDef*, std::unique_ptr<Form>> forms_;
    std::vector<LoadedForm*> loaded_;
    std::set<QString> heardOnce_;
    // Declared after the forms, so that the unloaded windows it holds go first.
    WindowSwitch switch_;
    bool ended_ = false;    // no handler runs any more
    bool finished_ = false; // the windows are unloaded and the loop told to exit
    int status_ = 0;
    QEventLoop* loop_ = nullptr;
};

} // namespace runtime::detail
