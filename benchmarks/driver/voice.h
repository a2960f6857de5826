// SPDX-License-Identifier: GPL-3.0-or-later
// The program read aloud, against itself without the voice and against a
// bare client of the same speech server: speech-dispatcher in a home of the
// benchmark's own, its sound written into a file.
#pragma once

#include "firstpaint.h"
#include "xsession.h"

#include <QList>

namespace bench {

struct VoiceTimes {
    // The first paint of the solution window with the voice on (a) and
    // without it (b), taken in turn, ms.
    FirstPaints paints;
    // From the first paint to the first sound of the window's title (a), and
    // from a bare client's start to the first sound of the same sentence
    // (b), taken in turn, ms.
    QList<double> toTitle;
    QList<double> bareClient;
    bool ready = false; // the speech server was up
};

VoiceTimes voiceTimes(const display::XSession& x, const QString& program, int paintRuns,
                      int soundRuns);

} // namespace bench
