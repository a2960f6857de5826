// SPDX-License-Identifier: GPL-3.0-or-later
// Time for the timers: real time in the program, a hand-driven clock in tests.
#pragma once

#include <functional>
#include <memory>

namespace runtime {

class TimerSlot {
public:
    virtual ~TimerSlot() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<TimerSlot> makeTimer(std::function<void()> tick) = 0;
};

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

} // namespace runtime
