// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the named windows, the event loop and the end of the program.
#pragma once

#include "clock.h"
#include "definition.h"
#include "error.h"
#include "form.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace runtime {

namespace detail {
class Engine;
}

class Program {
public:
    // With no clock the timers run on real time.
    explicit Program(std::unique_ptr<Clock> clock = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The one program of this process; a runtime error when there is none.
    static Program& current();

    // The named instance of the window that def describes, made unloaded on
    // first reference.
    Form& form(const WindowDef& def);

    // Loads the startup window, then runs events until the program ends.
    int run(const WindowDef& startup);
    // Loads the startup window only; for callers that run events themselves.
    void start(const WindowDef& startup);
    // Runs events until the program ends; returns its exit status.
    int exec();

    bool ended() const;
    int exitStatus() const;
    // How many windows are loaded.
    int loadedCount() const;

    // What the user is told of a runtime error before the program ends; by
    // default a message box.
    void setErrorReporter(std::function<void(const Error&)> report);

    // Screen size in twips; tests may pretend to another screen (pixels).
    int screenWidth() const;
    int screenHeight() const;
    void setScreenSizeOverride(int widthPx, int heightPx);

private:
    std::unique_ptr<detail::Engine> engine_;
};

// Ends the program at once: no further handler runs.
[[noreturn]] void End();
int ScreenWidth();
int ScreenHeight();

// The whole program: a Qt application with this title and icon (the resource
// names of its images, one for each size), running from its startup window
// until it ends. It runs on X wherever an X display is set, on Wayland
// otherwise; with no display it can open, it says so in one French line and
// returns no more: the process ends with status 1.
int runMain(int argc, char** argv, const WindowDef& startup, const char* title,
            std::initializer_list<const char*> icon);

} // namespace runtime
