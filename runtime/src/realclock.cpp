#include "realclock.h"

#include <QTimer>

namespace runtime::detail {

namespace {

class RealTimerSlot : public TimerSlot {
public:
    explicit RealTimerSlot(std::function<void()> tick) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }
    // An interval of 0 never ticks, as on the manual clock (a QTimer would
    // fire at every pass of the event loop).
    void start(int intervalMs) override {
        if (intervalMs > 0)
            timer_.start(intervalMs);
        else
            timer_.stop();
    }
    void stop() override { timer_.stop(); }
    bool active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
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
