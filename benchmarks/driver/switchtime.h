// SPDX-License-Identifier: GPL-3.0-or-later
// A switch between the game windows, timed inside the benchmark build.
#pragma once

#include "xsession.h"

#include <QList>
#include <QString>

namespace bench {

// From the click on a switch button to the new window's first Expose, ms: in
// all, and the program's own CPU time over it, all its threads and its GUI
// thread alone (the other one reads what the X server sends); `count`
// switches.
struct Switches {
    QList<double> wall;
    QList<double> cpu;
    QList<double> gui;
};
Switches switches(const display::XSession& x, const QString& probe, int count);

} // namespace bench
