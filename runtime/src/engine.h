// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's core: the named windows, the running of each event's
// handler and the end of the program. What state each window is in is
// Windows' to say (windows.h).
#pragma once

#include "look.h"
#include "pictures.h"
#include "placement.h"
#include "runtime/clock.h"
#include "runtime/definition.h"
#include "runtime/error.h"
#include "runtime/form.h"
#include "speech.h"
#include "windows.h"

#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
    // The program's font families as installed, which its controls' fonts ask for.
    const Families& families() const { return families_; }
    void setFamilies(Families families) { families_ = std::move(families); }
    Windows& windows() { return windows_; }
    // What the program says, and the voice (speech.h).
    Speech& speech() { return speech_; }

    // An event of a control of the window (or of the window itself): its
    // handler runs, if it has one and the window still takes the event.
    void deliver(LoadedForm& form, const std::string& control, Event event);
    // Runs one event's handler to its end: ends the program on End or on an
    // error, and when no window is left loaded afterwards.
    void dispatch(const std::function<void()>& handler);
    // Whether a handler is running, the outermost one or one it led to.
    bool handlerRunning() const { return depth_ > 0; }
    void endNow(int status);
    int exec();

    bool ended() const { return ended_; }
    int status() const { return status_; }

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
    Families families_;
    std::function<void(const Error&)> report_;
    std::optional<QSize> screenOverride_;
    FrameMargins margins_;
    // Before the forms, whose windows' speech tells it when they go.
    Speech speech_;
    std::map<const WindowDef*, std::unique_ptr<Form>> forms_;
    int depth_ = 0; // handlers running, one inside another
    // Declared after the forms, whose windows it holds, so that they go first.
    Windows windows_;
    bool ended_ = false;    // no handler runs any more
    bool finished_ = false; // the windows are unloaded and the loop told to exit
    int status_ = 0;
    QEventLoop* loop_ = nullptr;
};

} // namespace runtime::detail
