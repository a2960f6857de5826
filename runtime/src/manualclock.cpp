// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/testing.h"

#include <vector>

namespace runtime::testing {

struct ManualClock::State {
    struct Entry {
        std::function<void()> tick;
        bool active = false;
        int period = 0;
        long long due = 0;
        long long order = 0; // which of two timers due at once ticks first
    };
    long long now = 0;
    long long nextOrder = 0; // hands out the order of each tick scheduled
    std::vector<Entry*> entries;
};

namespace {

class ManualTimerSlot : public TimerSlot {
public:
    ManualTimerSlot(std::shared_ptr<ManualClock::State> state, std::function<void()> tick)
        : state_(std::move(state)) {
        entry_.tick = std::move(tick);
        state_->entries.push_back(&entry_);
    }
    ~ManualTimerSlot() override { std::erase(state_->entries, &entry_); }
    void start(int intervalMs) override {
        entry_.active = intervalMs > 0;
        entry_.period = intervalMs;
        entry_.due = state_->now + intervalMs;
        entry_.order = state_->nextOrder++;
    }
    void stop() override { entry_.active = false; }

private:
    std::shared_ptr<ManualClock::State> state_;
    ManualClock::State::Entry entry_;
};

} // namespace

ManualClock::ManualClock() : state_(std::make_shared<State>()) {}
ManualClock::~ManualClock() = default;

std::unique_ptr<TimerSlot> ManualClock::makeTimer(std::function<void()> tick) {
    return std::make_unique<ManualTimerSlot>(state_, std::move(tick));
}

void ManualClock::advance(int ms) {
    const long long until = state_->now + ms;
    for (;;) {
        // Look again after every tick: a handler may start, stop or destroy timers.
        State::Entry* next = nullptr;
        for (State::Entry* e : state_->entries) {
            if (e->active && e->due <= until &&
                (!next || e->due < next->due || (e->due == next->due && e->order < next->order)))
                next = e;
        }
        if (!next)
            break;
        state_->now = next->due;
        next->due += next->period;
        next->order = state_->nextOrder++;
        auto tick = next->tick; // the slot may die during its own tick
        tick();
    }
    state_->now = until;
}

long long ManualClock::now() const {
    return state_->now;
}

int ManualClock::running() const {
    int n = 0;
    for (const State::Entry* e : state_->entries)
        n += e->active ? 1 : 0;
    return n;
}

} // namespace runtime::testing
