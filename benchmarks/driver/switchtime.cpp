// SPDX-License-Identifier: GPL-3.0-or-later
#include "switchtime.h"

#include "probed.h"
#include "xwindows.h"

#include <QThread>

#include <cstdio>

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

    // One switch, timed into `into`; false, saying why, if the program
    // stopped answering.
    bool once(Switches& into) {
        const QByteArray shown = inFirst_ ? route_.first : route_.second;
        const auto w = display::waitForWindow(x_, probed_.pid(),
                                              inFirst_ ? route_.firstTitle : route_.secondTitle);
        if (!w)
            return failed("its window is not on the screen", shown);
        if (!makeActive(*w))
            return failed("its window was not made active", shown);
        const QPoint button = probed_.place(inFirst_ ? route_.inFirst : route_.inSecond);
        const QByteArray next = inFirst_ ? route_.second : route_.first;
        probed_.drain();
        display::click(x_, button);
        const auto input = probed_.waitFor("input", {}, 5000);
        if (!input)
            return failed("the click did not reach it", shown);
        const auto exposed = probed_.waitFor("expose", next, 5000);
        if (!exposed || !probed_.waitFor("active", next, 5000))
            return failed("the next window did not come", next);
        into.wall << (exposed->number(1) - input->number(0)) / 1e6;
        into.cpu << (exposed->number(2) - input->number(1)) / 1e6;
        into.gui << (exposed->number(3) - input->number(2)) / 1e6;
        inFirst_ = !inFirst_;
        return true;
    }

private:
    // The window made the active one, and left to settle; asked again should
    // an activation of the program's own, still on its way, come between.
    bool makeActive(const display::XWindow& w) const {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!active(w))
                display::activate(x_, w);
            QThread::msleep(settleMs);
            if (active(w))
                return true;
        }
        return false;
    }
    bool active(const display::XWindow& w) const {
        return QString::fromUtf8(x_.tool("xdotool", {"getactivewindow"})).trimmed() == w.id;
    }

    bool failed(const char* why, const QByteArray& window) const {
        std::fprintf(stderr, "papilou_bench: switch of %s stopped, %s: %s\n",
                     qPrintable(route_.program), window.constData(), why);
        return false;
    }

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
