// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests and tools drive the program with, and the program itself
// never uses: a hand-driven clock, a start without the event loop, the errors
// recorded rather than shown, a screen of another size, a voice recorded.
#pragma once

#include "clock.h"
#include "error.h"
#include "program.h"

#include <functional>
#include <memory>
#include <string>

namespace runtime::testing {

// Ticks only when told: advance(ms) delivers every tick due by then, in time
// order, one at a time. Ties go in the order the ticks were scheduled, as in
// Qt's own timer list: a tick is scheduled when its timer is started and at
// its previous tick.
class ManualClock : public Clock {
public:
    ManualClock();
    ~ManualClock() override;
    std::unique_ptr<TimerSlot> makeTimer(std::function<void()> tick) override;
    void advance(int ms);
    long long now() const;
    // How many timers are running.
    int running() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Loads the startup window only, for callers that run events themselves.
void start(Program& program, const WindowDef& startup);
// Runs events until the program ends; returns its exit status.
int exec(Program& program);
// How many windows are loaded.
int loadedCount(Program& program);
// What the user is told of a runtime error before the program ends, in place
// of the message box.
void setErrorReporter(Program& program, std::function<void(const Error&)> report);
// A screen of that size in pixels, in place of the real one.
void setScreenSize(Program& program, int widthPx, int heightPx);

// The voice on, with what it is given recorded in place of the speech
// server: each sentence it is to say (cutting its last one short), and each
// time it is to stop. The desktop's screen reader is off until told.
void speakAloud(Program& program, std::function<void(const std::string& sentence)> said,
                std::function<void()> stopped);
// The desktop's screen reader turned on or off, as the desktop tells it.
void turnScreenReader(Program& program, bool on);

} // namespace runtime::testing
