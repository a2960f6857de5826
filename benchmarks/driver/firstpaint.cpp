// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaint.h"

#include "child.h"
#include "probed.h"
#include "screen.h"
#include "xwindows.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace bench {

namespace {

// A point of the window and its colour once drawn.
struct Mark {
    QPoint at;
    QColor drawn;
};

Mark calibrate(const display::XSession& x, const Launch& launch) {
    display::Child child(launch.program, {}, launch.environment);
    const auto w = display::waitForWindow(x, child.pid(), launch.title);
    if (!w)
        return {};
    QThread::msleep(300);
    const QPoint middle = w->client.center();
    return {middle, display::pixel(middle)};
}

// One run: the time from exec until the point shows the window's colour.
double once(const Launch& launch, const Mark& mark, const QColor& empty) {
    // The last run's window gone first.
    if (!display::waitUntil([&] { return display::pixel(mark.at) == empty; }, 5000))
        return -1;
    const long long start = monotonicNs();
    display::Child child(launch.program, {}, launch.environment);
    long long painted = -1;
    while (monotonicNs() - start < 10'000'000'000LL) {
        if (display::pixel(mark.at) == mark.drawn) {
            painted = monotonicNs();
            break;
        }
        if (!child.running())
            break;
    }
    return painted < 0 ? -1 : (painted - start) / 1e6;
}

// Millions of instructions to the first paint; -1 if callgrind counted
// nothing, or the program did not end at its first paint.
double instructions(const Launch& launch) {
    const QTemporaryDir dir;
    const QString counts = dir.filePath(QStringLiteral("callgrind.out"));
    QProcessEnvironment environment = launch.environment;
    environment.insert(QStringLiteral("PAPILOU_STOP_AT_FIRST_PAINT"), QStringLiteral("1"));
    int status = -1;
    display::runTool(QStringLiteral("valgrind"),
                     {QStringLiteral("--tool=callgrind"),
                      QStringLiteral("--callgrind-out-file=") + counts, launch.program},
                     environment, &status, 120000);
    QFile file(counts);
    if (status != 0 || !file.open(QIODevice::ReadOnly))
        return -1;
    // "summary: N", the total of the one event counted.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("summary:"))
            return line.mid(8).trimmed().toLongLong() / 1e6;
    return -1;
}

} // namespace

FirstPaints instructionsToFirstPaint(const Launch& a, const Launch& b, int runs) {
    FirstPaints result;
    for (int k = 0; k < runs; ++k) {
        const double ia = instructions(a);
        const double ib = instructions(b);
        if (ia > 0 && ib > 0) {
            result.a << ia;
            result.b << ib;
        }
    }
    return result;
}

FirstPaints firstPaints(const display::XSession& x, const Launch& a, const Launch& b, int runs) {
    FirstPaints result;
    const Mark ma = calibrate(x, a);
    const Mark mb = calibrate(x, b);
    if (ma.at.isNull() || mb.at.isNull())
        return result;
    // The desktop where the window will be, with no window on it.
    QThread::msleep(300);
    const QColor emptyA = display::pixel(ma.at);
    const QColor emptyB = display::pixel(mb.at);
    if (emptyA == ma.drawn || emptyB == mb.drawn)
        return result;
    for (int k = 0; k < runs; ++k) {
        // Each goes first in every other pair, so that neither gains from
        // its place in the pair.
        double ta = 0, tb = 0;
        if (k % 2 == 0) {
            ta = once(a, ma, emptyA);
            tb = once(b, mb, emptyB);
        } else {
            tb = once(b, mb, emptyB);
            ta = once(a, ma, emptyA);
        }
        if (ta > 0 && tb > 0) {
            result.a << ta;
            result.b << tb;
        }
    }
    return result;
}

} // namespace bench
