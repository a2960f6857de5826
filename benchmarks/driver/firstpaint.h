// SPDX-License-Identifier: GPL-3.0-or-later
// From exec to a window's pixels on the screen.
#pragma once

#include "xsession.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>

namespace bench {

struct Launch {
    QString program;
    QProcessEnvironment environment;
    QString title; // of its first window
};

// Each program started `runs` times, in turn with the other: the times to
// the first paint of its window, ms, in the order taken (none for a run that
// showed nothing).
struct FirstPaints {
    QList<double> a;
    QList<double> b;
};
FirstPaints firstPaints(const display::XSession& x, const Launch& a, const Launch& b, int runs);

// The same, in millions of instructions counted by callgrind from exec to
// the end of the first paint: each program must be a build that ends there
// when PAPILOU_STOP_AT_FIRST_PAINT is set (probe/firstpaint.cpp). The counts
// move by less than a thousandth from run to run, whatever the machine's
// load.
FirstPaints instructionsToFirstPaint(const Launch& a, const Launch& b, int runs);

} // namespace bench
