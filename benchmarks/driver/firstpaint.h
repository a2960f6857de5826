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

} // namespace bench
