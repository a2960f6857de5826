// SPDX-License-Identifier: GPL-3.0-or-later
// Papilou's benchmarks on a real X server (Xvfb, openbox): each figure beside
// the floor's, or beside its target, taken in the same run. Exits with 1 if a
// figure misses its target. Arguments name the figures to take (firstpaint,
// memory, switch, blink, idle, gnome, voice); none: all of them; any other:
// exits with 2, taking none.
#include "blink.h"
#include "firstpaint.h"
#include "idle.h"
#include "memory.h"
#include "stats.h"
#include "switchtime.h"
#include "titles.h"
#include "voice.h"
#include "xsession.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdio>

using namespace bench;

namespace {

bool allMet = true;

// Enough pairs of starts that the median of their ratios moves by less than
// its margin from one run to the next (see docs/performance.md).
constexpr int firstPaintPairs = 201;
// The instructions move by less than a thousandth: three pairs tell a slip.
constexpr int countedPairs = 3;

void report(const char* figure, const QString& value, const QString& target, bool met) {
    allMet = allMet && met;
    std::printf("%-34s %s\n%-34s target %s: %s\n", figure, qPrintable(value), "",
                qPrintable(target), met ? "met" : "MISSED");
    std::fflush(stdout);
}

// Median of the pairwise ratios of two series taken in turn.
double pairedRatio(const FirstPaints& p) {
    QList<double> ratios;
    for (qsizetype k = 0; k < p.a.size() && k < p.b.size(); ++k)
        ratios << p.a[k] / p.b[k];
    return median(ratios);
}

void firstPaint(const char* figure, const display::XSession& x, const Launch& program,
                const Launch& floor, int runs, double target) {
    const FirstPaints p = firstPaints(x, program, floor, runs);
    const double ratio = pairedRatio(p);
    report(figure,
           QStringLiteral("%1 ms against the floor's %2 ms (medians of %3 runs each); "
                          "median of the pairwise ratios %4")
               .arg(median(p.a), 0, 'f', 1)
               .arg(median(p.b), 0, 'f', 1)
               .arg(p.a.size())
               .arg(ratio, 0, 'f', 3),
           QStringLiteral("ratio at most %1 over at least %2 pairs").arg(target).arg(runs),
           p.a.size() >= runs && ratio <= target);
}

void instructionsToFirstPaint(const char* figure, const Launch& program, const Launch& floor,
                              int runs, double target) {
    const FirstPaints p = instructionsToFirstPaint(program, floor, runs);
    const double ratio = pairedRatio(p);
    report(figure,
           QStringLiteral("%1 M against the floor's %2 M (medians of %3 runs each, callgrind); "
                          "median of the pairwise ratios %4")
               .arg(median(p.a), 0, 'f', 2)
               .arg(median(p.b), 0, 'f', 2)
               .arg(p.a.size())
               .arg(ratio, 0, 'f', 3),
           QStringLiteral("ratio at most %1 over %2 pairs").arg(target).arg(runs),
           p.a.size() == runs && ratio <= target);
}

// Of the whole session, or at the first paint only.
enum class Until { AllFourWindows, FirstPaint };

void peakMemory(const char* figure, const display::XSession& x, const Launch& program,
                const Launch& floor, Until until, double target) {
    QList<double> mine;
    QList<double> floors;
    for (int k = 0; k < 3; ++k) {
        mine << double(until == Until::FirstPaint ? firstWindowPeakKiB(x, program)
                                                  : sessionPeakKiB(x, program));
        floors << double(firstWindowPeakKiB(x, floor));
    }
    const double ratio = median(mine) / median(floors);
    report(figure,
           QStringLiteral("%1 MiB against the floor's %2 MiB (medians of 3), ratio %3")
               .arg(median(mine) / 1024, 0, 'f', 1)
               .arg(median(floors) / 1024, 0, 'f', 1)
               .arg(ratio, 0, 'f', 3),
           QStringLiteral("ratio at most %1").arg(target),
           median(mine) > 0 && median(floors) > 0 && ratio <= target);
}

} // namespace

int main(int argc, char** argv) {
    const QStringList figures{"firstpaint", "memory", "switch", "blink", "idle", "gnome", "voice"};
    QStringList chosen;
    for (int k = 1; k < argc; ++k)
        chosen << QString::fromLocal8Bit(argv[k]);
    for (const QString& figure : chosen)
        if (!figures.contains(figure)) {
            std::fprintf(stderr, "papilou_bench: no figure %s; usage: bench [%s]...\n",
                         qPrintable(figure), qPrintable(figures.join('|')));
            return 2;
        }
    display::XSession x;
    if (!x.serveThisProcess())
        return 2;
    QGuiApplication app(argc, argv);
    const auto want = [&](const char* figure) {
        return chosen.isEmpty() || chosen.contains(QLatin1String(figure));
    };

    const QString probe = QStringLiteral(PAPILOU_PROBE);
    const Launch program{QStringLiteral(PAPILOU_PROGRAM), x.environment(), solutionTitle()};
    const Launch floor{QStringLiteral(PAPILOU_FLOOR), x.environment(), floorTitle()};
    QProcessEnvironment gnomeEnvironment = x.environment();
    gnomeEnvironment.insert("XDG_CURRENT_DESKTOP", "GNOME");
    const Launch onGnome{program.program, gnomeEnvironment, solutionTitle()};

    std::printf("Papilou's benchmarks on Xvfb %s with openbox\n\n", qPrintable(x.display()));
    if (want("firstpaint")) {
        firstPaint("first paint, solution window", x, program, floor, firstPaintPairs, 1.10);
        instructionsToFirstPaint("instructions to the first paint",
                                 {QStringLiteral(PAPILOU_FIRST_PAINT), x.environment(), {}}, floor,
                                 countedPairs, 1.22);
    }
    if (want("memory")) {
        peakMemory("peak memory at the first paint", x, program, floor, Until::FirstPaint, 1.05);
        peakMemory("peak memory, all four windows", x, program, floor, Until::AllFourWindows, 1.2);
        const SwitchMemory grown = switchMemory(x, probe);
        report("memory over switches",
               QStringLiteral("%1 MiB after 100 switches, %2 MiB after 1,000")
                   .arg(grown.after100 / 1024.0, 0, 'f', 1)
                   .arg(grown.after1000 / 1024.0, 0, 'f', 1),
               QStringLiteral("within 2 MiB"),
               grown.after100 > 0 && grown.after1000 > 0 &&
                   grown.after1000 - grown.after100 <= 2048);
    }
    if (want("switch")) {
        const Route game{probe,       "formacceuil", "formpetite", solutionTitle(),
                         mainTitle(), "cmd2",        "cmd1"};
        const Route bare{QStringLiteral(PAPILOU_FLOOR_SWITCH),
                         "floorA",
                         "floorB",
                         floorTitle() + QStringLiteral(" A"),
                         floorTitle() + QStringLiteral(" B"),
                         "cmd1",
                         "cmd1"};
        const int rounds = 61;
        const SwitchesInTurn s = switchesInTurn(x, game, bare, rounds);
        const double cpu = median(s.a.cpu) / median(s.b.cpu);
        const double wall = median(s.a.wall) / median(s.b.wall);
        report("switch between the game windows",
               QStringLiteral("the program's own work (CPU time of its threads) %1 ms, %2 ms of "
                              "its GUI thread, against the floor's %3 ms and %4 ms: ratio %5; "
                              "from the click to the first Expose %6 ms against %7 ms: ratio %8 "
                              "(medians of %9 and %10 switches taken in turn; the floor puts a "
                              "new bare window with a menu bar and a button in the place of the "
                              "last one at each click)")
                   .arg(median(s.a.cpu), 0, 'f', 2)
                   .arg(median(s.a.gui), 0, 'f', 2)
                   .arg(median(s.b.cpu), 0, 'f', 2)
                   .arg(median(s.b.gui), 0, 'f', 2)
                   .arg(cpu, 0, 'f', 3)
                   .arg(median(s.a.wall), 0, 'f', 2)
                   .arg(median(s.b.wall), 0, 'f', 2)
                   .arg(wall, 0, 'f', 3)
                   .arg(s.a.cpu.size())
                   .arg(s.b.cpu.size()),
               QStringLiteral("CPU time at most 1.35 times the floor's, click to first Expose "
                              "at most 1.20 times, over %1 switches each")
                   .arg(rounds),
               s.a.cpu.size() == rounds && s.b.cpu.size() == rounds && cpu <= 1.35 && wall <= 1.20);
    }
    if (want("blink")) {
        const Blinks b = blinks(x, probe, 100);
        QList<double> errors;
        for (double d : b.showings + b.gaps)
            errors << std::abs(d - 50);
        report("blink on real timers",
               QStringLiteral("%1 sequences: showings %2 ms, gaps %3 ms (medians); error median "
                              "%4 ms, worst %5 ms; %6 showings never painted")
                   .arg(b.sequences)
                   .arg(median(b.showings), 0, 'f', 2)
                   .arg(median(b.gaps), 0, 'f', 2)
                   .arg(median(errors), 0, 'f', 3)
                   .arg(largest(errors), 0, 'f', 3)
                   .arg(b.unpainted),
               QStringLiteral("50 ms each, error median at most 1 ms, worst at most 5 ms"),
               b.sequences == 100 && b.showings.size() == 400 && b.gaps.size() == 300 &&
                   median(errors) <= 1 && largest(errors) <= 5 && b.unpainted == 0);
    }
    for (const Rest& r : want("idle") ? rests(x, probe, 10) : QList<Rest>())
        report(qPrintable(QStringLiteral("idle in %1").arg(r.window)),
               QStringLiteral("%1 % of one core over 10 s, %2 timer ticks, %3 paints")
                   .arg(r.cpuPercent, 0, 'f', 3)
                   .arg(r.ticks)
                   .arg(r.paints),
               QStringLiteral("under 0.5 %, Timer3 ticking, nothing repainted"),
               r.cpuPercent >= 0 && r.cpuPercent < 0.5 && r.ticks >= 90 && r.paints == 0);

    if (want("gnome")) {
        firstPaint("first paint on GNOME", x, onGnome, floor, firstPaintPairs, 1.10);
        peakMemory("peak memory on GNOME", x, onGnome, floor, Until::AllFourWindows, 1.2);
    }

    // Last: it gives the process a home of its own, for its speech server.
    if (want("voice")) {
        const VoiceTimes v = voiceTimes(x, program.program, firstPaintPairs, 51);
        const double paint = pairedRatio(v.paints);
        report("first paint, the voice on",
               QStringLiteral("%1 ms against %2 ms without it (medians of %3 runs each); median "
                              "of the pairwise ratios %4")
                   .arg(median(v.paints.a), 0, 'f', 1)
                   .arg(median(v.paints.b), 0, 'f', 1)
                   .arg(v.paints.a.size())
                   .arg(paint, 0, 'f', 3),
               QStringLiteral("ratio at most 1.05 over at least %1 pairs").arg(firstPaintPairs),
               v.ready && v.paints.a.size() >= firstPaintPairs && paint <= 1.05);
        const double sound = pairedRatio({v.toTitle, v.bareClient});
        report("first paint to the title's sound",
               QStringLiteral("%1 ms against %2 ms from a bare client's start to its sound of "
                              "the same sentence (medians of %3 runs each); median of the "
                              "pairwise ratios %4")
                   .arg(median(v.toTitle), 0, 'f', 1)
                   .arg(median(v.bareClient), 0, 'f', 1)
                   .arg(v.toTitle.size())
                   .arg(sound, 0, 'f', 3),
               QStringLiteral("ratio at most 1.20 over at least 51 pairs"),
               v.ready && v.toTitle.size() >= 51 && sound <= 1.20);
    }

    std::printf("\n%s\n", allMet ? "Every figure meets its target." : "Some figures MISSED.");
    return allMet ? 0 : 1;
}
