// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the named windows, the event loop and the end of the program.
#pragma once

#include "clock.h"
#include "definition.h"
#include "error.h"
#include "form.h"

#include <initializer_list>
#include <memory>

namespace runtime {

class Program;

namespace detail {
class Engine;
Engine& engineOf(Program& program);
} // namespace detail

class Program {
public:
    // Its buttons and menus in the fonts given (Qt's own by default); with no
    // clock the timers run on real time.
    explicit Program(const Fonts& fonts = {}, std::unique_ptr<Clock> clock = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The one program of this process; a runtime error when there is none.
    static Program& current();

    // The named instance of the window that def describes, made unloaded on
    // first reference.
    Form& form(const WindowDef& def);

    // Loads the startup window, then runs events until the program ends;
    // returns its exit status.
    int run(const WindowDef& startup);

    bool ended() const;
    int exitStatus() const;

    // Screen size in twips.
    int screenWidth() const;
    int screenHeight() const;

private:
    friend detail::Engine& detail::engineOf(Program& program);
    std::unique_ptr<detail::Engine> engine_;
};

// Ends the program at once: no further handler runs.
[[noreturn]] void End();
int ScreenWidth();
int ScreenHeight();

// The whole program: a Qt application with this title, icon (the resource
// names of its images, one for each size) and fonts, running from its startup
// window until it ends. It runs on X wherever an X display is set, on Wayland
// otherwise; with no display it can open, it says so in one French line and
// returns no more: the process ends with status 1.
int runMain(int argc, char** argv, const WindowDef& startup, const char* title,
            std::initializer_list<const char*> icon, const Fonts& fonts);

} // namespace runtime
