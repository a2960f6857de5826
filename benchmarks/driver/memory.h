// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory: the peak of a session, and what switches leave behind.
#pragma once

#include "firstpaint.h"
#include "xsession.h"

namespace bench {

// The peak resident memory, KiB, of the program in a session that visits all
// four windows; of a program (the floor, or the program itself) once its
// first window is up. -1 if the session failed.
long long sessionPeakKiB(const display::XSession& x, const Launch& program);
long long firstWindowPeakKiB(const display::XSession& x, const Launch& launch);

// Resident memory, KiB, after 100 and after 1,000 switches between the two
// game windows (Enter, Alt+A), in the benchmark build.
struct SwitchMemory {
    long long after100 = -1;
    long long after1000 = -1;
};
SwitchMemory switchMemory(const display::XSession& x, const QString& probe);

} // namespace bench
