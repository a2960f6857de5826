// SPDX-License-Identifier: GPL-3.0-or-later
// A switch between the game windows, timed inside the benchmark build, in
// turn with the floor of a switch.
#pragma once

#include "xsession.h"

#include <QList>
#include <QString>

namespace bench {

// From the click on a switch button to the new window's first Expose, ms: in
// all, and the program's own CPU time over it, all its threads and its GUI
// thread alone (the other one reads what the X server sends).
struct Switches {
    QList<double> wall;
    QList<double> cpu;
    QList<double> gui;
};
// A program switched by the benchmark: the two windows it switches between,
// by their names and titles, and the button in each that shows the other.
struct Route {
    QString program;
    QByteArray first, second;
    QString firstTitle, secondTitle;
    QByteArray inFirst, inSecond;
};
struct SwitchesInTurn {
    Switches a;
    Switches b;
};
// Both programs running side by side, `rounds` switches of each, one of a
// then one of b: each window clicked is made the active one first, as the
// user's pointer would, and left to settle, so that neither the activation
// nor the other program's work falls inside the time taken.
SwitchesInTurn switchesInTurn(const display::XSession& x, const Route& a, const Route& b,
                              int rounds);

} // namespace bench
