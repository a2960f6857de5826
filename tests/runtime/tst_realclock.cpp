// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock behind the timers of the program (the other suites use the
// manual one): it ticks, stops when disabled, and an interval of 0 never ticks.
// Timing bounds are loose: the machine running the tests may be busy.
#include "fixture.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace runtime;

namespace {

QList<qint64> ticks;
QElapsedTimer sinceEnabled;

std::vector<Binding> pulseBindings() {
    return {
        {"T30", Event::Timer, [] { ticks.append(sinceEnabled.elapsed()); }},
        {"Tzero", Event::Timer, [] { ticks.append(-1); }},
    };
}
const WindowDef pulse = fixture::smallWindow(
    "pulse",
    {
        {.name = "T30", .kind = Kind::Timer, .enabled = false, .interval = 30},
        {.name = "Tzero", .kind = Kind::Timer, .enabled = false, .interval = 0},
    },
    pulseBindings);

} // namespace

class RealClock : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program;

    Timer& timer(const char* name) { return program->form(pulse).control<Timer>(name); }

private slots:
    void init() {
        ticks.clear();
        program = std::make_unique<Program>();
        runtime::testing::setErrorReporter(
            *program, [](const Error& e) { qWarning("runtime error %s", e.what()); });
        program->form(pulse).load();
    }
    void cleanup() { program.reset(); }

    void ticksAboutEveryIntervalTheFirstOneIntervalLater() {
        sinceEnabled.start();
        timer("T30").setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 5000);
        QVERIFY2(ticks[0] >= 25, qPrintable(QString::number(ticks[0])));
        QVERIFY(ticks[1] > ticks[0]);
        QVERIFY(ticks[2] > ticks[1]);
    }

    void disabledMeansNoTick() {
        sinceEnabled.start();
        timer("T30").setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.isEmpty(), 5000);
        timer("T30").setEnabled(false);
        const auto seen = ticks.size();
        QTest::qWait(150);
        QCOMPARE(ticks.size(), seen);
    }

    void unloadStopsTheTimer() {
        sinceEnabled.start();
        timer("T30").setEnabled(true);
        program->form(pulse).unload();
        QTest::qWait(150);
        QVERIFY(ticks.isEmpty());
    }

    void intervalZeroNeverTicks() {
        timer("Tzero").setEnabled(true);
        QTest::qWait(100);
        QVERIFY(ticks.isEmpty());
    }
};

QTEST_MAIN(RealClock)
#include "tst_realclock.moc"
