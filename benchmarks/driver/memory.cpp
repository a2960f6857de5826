// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory.h"

#include "probed.h"
#include "titles.h"
#include "xwindows.h"

#include <QThread>

namespace bench {

namespace {

// Keys to the window that has the focus, then the next window, focused.
std::optional<display::XWindow> keysTo(const display::XSession& x, qint64 pid,
                                       const QStringList& keys, const QString& title) {
    display::typeKeys(x, keys);
    auto w = display::waitForWindow(x, pid, title);
    if (w)
        display::activate(x, *w);
    return w;
}

} // namespace

long long sessionPeakKiB(const display::XSession& x, const Launch& program) {
    display::Child child(program.program, {}, program.environment);
    auto w = display::waitForWindow(x, child.pid(), solutionTitle());
    if (!w)
        return -1;
    display::activate(x, *w);
    const bool visited = keysTo(x, child.pid(), {"alt+question", "p"}, aboutTitle()) &&
                         keysTo(x, child.pid(), {"Return"}, mainTitle()) &&
                         keysTo(x, child.pid(), {"alt+question", "a"}, helpTitle()) &&
                         keysTo(x, child.pid(), {"Return"}, mainTitle()) &&
                         keysTo(x, child.pid(), {"alt+a"}, solutionTitle());
    QThread::msleep(300);
    return visited ? peakResidentKiB(child.pid()) : -1;
}

long long floorPeakKiB(const display::XSession& x, const Launch& floor) {
    display::Child child(floor.program, {}, floor.environment);
    if (!display::waitForWindow(x, child.pid(), floor.title))
        return -1;
    QThread::msleep(300);
    return peakResidentKiB(child.pid());
}

SwitchMemory switchMemory(const display::XSession& x, const QString& probe) {
    SwitchMemory memory;
    Probed program(x, probe);
    if (!program.waitFor("active", "formacceuil"))
        return memory;
    for (int k = 1; k <= 1000; ++k) {
        const bool toMain = k % 2 == 1;
        display::typeKeys(x, {toMain ? "Return" : "alt+a"});
        const QByteArray next = toMain ? "formpetite" : "formacceuil";
        // The next key only once the window is up and has the focus.
        if (!program.waitFor("expose", next, 5000) || !program.waitFor("active", next, 5000))
            return memory;
        if (k == 100)
            memory.after100 = residentKiB(program.pid());
    }
    QThread::msleep(300);
    memory.after1000 = residentKiB(program.pid());
    return memory;
}

} // namespace bench
