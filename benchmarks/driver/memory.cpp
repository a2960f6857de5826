// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory.h"

#include "probed.h"
#include "titles.h"
#include "xwindows.h"

#include <QThread>

namespace bench {

long long sessionPeakKiB(const display::XSession& x, const Launch& program) {
    display::Child child(program.program, {}, program.environment);
    auto w = display::waitForWindow(x, child.pid(), solutionTitle());
    if (!w)
        return -1;
    display::activate(x, *w);
    // Each window in turn, reached by its keys from the one before.
    const auto to = [&](const QStringList& keys, const QString& title) {
        return display::keysToWindow(x, child.pid(), keys, title).has_value();
    };
    const bool visited = to({"alt+question", "p"}, aboutTitle()) && to({"Return"}, mainTitle()) &&
                         to({"alt+question", "a"}, helpTitle()) && to({"Return"}, mainTitle()) &&
                         to({"alt+a"}, solutionTitle());
    QThread::msleep(300);
    return visited ? peakResidentKiB(child.pid()) : -1;
}

long long firstWindowPeakKiB(const display::XSession& x, const Launch& launch) {
    display::Child child(launch.program, {}, launch.environment);
    if (!display::waitForWindow(x, child.pid(), launch.title))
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
