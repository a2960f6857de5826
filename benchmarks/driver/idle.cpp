// SPDX-License-Identifier: GPL-3.0-or-later
#include "idle.h"

#include "probed.h"
#include "xwindows.h"

#include <QThread>

namespace bench {

namespace {

// A pixel of the word on the tongue, an insensitive zone.
const QPoint word(60, 120);

Rest rest(Probed& program, const QString& window, int seconds) {
    Rest r{window};
    program.drain();
    const long long cpu = cpuNs(program.pid());
    const long long start = monotonicNs();
    QList<Said> said;
    display::waitUntil(
        [&] {
            said << program.drain();
            return false;
        },
        seconds * 1000);
    said << program.drain();
    r.cpuPercent = 100.0 * double(cpuNs(program.pid()) - cpu) / double(monotonicNs() - start);
    for (const Said& s : said) {
        r.ticks += s.kind == "timer";
        r.paints += s.kind == "paint";
    }
    return r;
}

} // namespace

QList<Rest> rests(const display::XSession& x, const QString& probe, int seconds) {
    QList<Rest> result;
    Probed program(x, probe);
    // The solution window's Timer3 ticks from its load.
    if (!program.waitFor("active", "formacceuil"))
        return result;
    QThread::msleep(1000);
    result << rest(program, QStringLiteral("formacceuil"), seconds);
    // The main window's from its first answer: a miss, then its highlight over.
    display::typeKeys(x, {"Return"});
    if (!program.waitFor("active", "formpetite", 5000))
        return result;
    QThread::msleep(300);
    display::click(x, program.place("pctlangue") + word);
    QThread::msleep(1000);
    result << rest(program, QStringLiteral("formpetite"), seconds);
    return result;
}

} // namespace bench
