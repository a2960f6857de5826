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
// The two windows switched between, by their names, and the button in each
// that shows the other one.
struct Route {
    QByteArray first, second;
    QByteArray inFirst, inSecond;
};
// The game windows, "&Cacher la solution", then "&Afficher la solution".
inline const Route gameWindows{"formacceuil", "formpetite", "cmd2", "cmd1"};
Switches switches(const display::XSession& x, const QString& probe, int count,
                  const Route& route = gameWindows);

} // namespace bench
