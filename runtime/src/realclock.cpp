// SPDX-License-Identifier: GPL-3.0-or-later
#include "realclock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace runtime::detail {

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// Each tick aimed at its own instant, one interval after the last one was
// due: Qt's precise timers round every wait up to the next millisecond and
// wake up a little after it, so each is asked for a millisecond early.
class RealTimerSlot : public TimerSlot {
public:
    explicit RealTimerSlot(std::function<void()> tick) : tick_(std::move(tick)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { due(); });
    }
    // An interval of 0 never ticks, as on the manual clock (a QTimer would
    // fire at every pass of the event loop).
    void start(int intervalMs) override {
        if (intervalMs <= 0) {
            timer_.stop();
            return;
        }
        interval_ = std::chrono::milliseconds(intervalMs);
        due_ = Steady::now() + interval_;
        arm();
    }
    void stop() override { timer_.stop(); }

private:
    void arm() {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due_ - Steady::now()) - 1ms;
        timer_.start(std::max(left, 0ms));
    }
    void due() {
        const auto now = Steady::now();
        due_ += interval_;
        // A tick missed (the loop was busy) is not made up.
        if (due_ <= now)
            due_ = now + interval_;
        // Armed before the handler runs, which may stop it.
        arm();
        tick_();
    }

    std::function<void()> tick_;
    QTimer timer_;
    std::chrono::milliseconds interval_ = 0ms;
    Steady::time_point due_;
};

class RealClock : public Clock {
public:
    std::unique_ptr<TimerSlot> makeTimer(std::function<void()> tick) override {
        return std::make_unique<RealTimerSlot>(std::move(tick));
    }
};

} // namespace

std::unique_ptr<Clock> realClock() {
    return std::make_unique<RealClock>();
}

} // namespace runtime::detail
