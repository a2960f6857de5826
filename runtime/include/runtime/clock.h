// SPDX-License-Identifier: GPL-3.0-or-later
// Time for the timers: real time in the program; the tests drive their own.
#pragma once

#include <functional>
#include <memory>

namespace runtime {

class TimerSlot {
public:
    virtual ~TimerSlot() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<TimerSlot> makeTimer(std::function<void()> tick) = 0;
};

} // namespace runtime
