// SPDX-License-Identifier: GPL-3.0-or-later
// The blink of the sweet-zone picture on real timers, timed inside the
// benchmark build.
#pragma once

#include "xsession.h"

#include <QList>
#include <QString>

namespace bench {

// Each showing and each gap of `sequences` blinks, ms, and the showings that
// were never painted.
struct Blinks {
    QList<double> showings;
    QList<double> gaps;
    int unpainted = 0;
    int sequences = 0;
};
Blinks blinks(const display::XSession& x, const QString& probe, int sequences);

} // namespace bench
