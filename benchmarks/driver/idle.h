// SPDX-License-Identifier: GPL-3.0-or-later
// The program at rest in each game window, its highlight timer ticking.
#pragma once

#include "xsession.h"

#include <QList>
#include <QString>

namespace bench {

// A game window left alone for `seconds` with Timer3 ticking: the CPU it took
// (percent of one core), the ticks, and the widgets painted meanwhile.
struct Rest {
    QString window;
    double cpuPercent = -1;
    int ticks = 0;
    int paints = 0;
};
QList<Rest> rests(const display::XSession& x, const QString& probe, int seconds);

} // namespace bench
