// SPDX-License-Identifier: GPL-3.0-or-later
#include "switchtime.h"

#include "probed.h"
#include "xwindows.h"

#include <QThread>

namespace bench {

namespace {

// How long a window just made active is left to draw its focus and the
// other program to take its leave, before the click.
constexpr int settleMs = 50;

class Switching {
public:
    Switching(const display::XSession& x, const Route& route)
        : x_(x), route_(route), probed_(x, route.program) {}

    bool started() { return probed_.waitFor("active", route_.first).has_value(); }

    // One switch, timed into `into`; false if the program stopped answering.
    bool once(Switches& into) {
        const QByteArray shown = inFirst_ ? route_.first : route_.second;
        const auto w = display::waitForWindow(x_, probed_.pid(),
                                              inFirst_ ? route_.firstTitle : route_.secondTitle);
        if (!w)
            return false;
        display::activate(x_, *w);
        if (!probed_.waitFor("active", shown, 5000))
            return false;
        QThread::msleep(settleMs);
        const QPoint button = probed_.place(inFirst_ ? route_.inFirst : route_.inSecond);
        const QByteArray next = inFirst_ ? route_.second : route_.first;
        probed_.drain();
        display::click(x_, button);
        const auto input = probed_.waitFor("input", {}, 5000);
        const auto exposed = probed_.waitFor("expose", next, 5000);
        if (!input || !exposed || !probed_.waitFor("active", next, 5000))
            return false;
        into.wall << (exposed->number(1) - input->number(0)) / 1e6;
        into.cpu << (exposed->number(2) - input->number(1)) / 1e6;
        into.gui << (exposed->number(3) - input->number(2)) / 1e6;
        inFirst_ = !inFirst_;
        return true;
    }

private:
    const display::XSession& x_;
    const Route& route_;
    Probed probed_;
    bool inFirst_ = true;
};

} // namespace

SwitchesInTurn switchesInTurn(const display::XSession& x, const Route& a, const Route& b,
                              int rounds) {
    SwitchesInTurn result;
    Switching first(x, a);
    if (!first.started())
        return result;
    Switching second(x, b);
    if (!second.started())
        return result;
    for (int k = 0; k < rounds; ++k)
        if (!first.once(result.a) || !second.once(result.b))
            break;
    return result;
}

} // namespace bench
