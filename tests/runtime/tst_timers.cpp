// SPDX-License-Identifier: GPL-3.0-or-later
// Timers on the manual clock: the first tick one Interval after enabling, no
// tick once disabled (not even one already due), enabling a running timer
// leaves its period alone, ticks in time order with each handler run to its
// end, and unloading a window stops its timers.
#include "fixture.h"

#include <QtTest>

using namespace runtime;
using fixture::log;
using fixture::note;
using fixture::script;

namespace {

// The handler of a timer: notes "name@time", then runs its script.
std::function<void()> tick(const QString& name) {
    return [name] {
        note(QStringLiteral("%1@%2").arg(name).arg(fixture::now()));
        const auto step = script().value(name);
        if (step)
            step();
    };
}

std::vector<Binding> clockworkBindings();
const WindowDef clockwork = fixture::smallWindow(
    "clockwork",
    {
        {.name = "Tauto", .kind = Kind::Timer, .enabled = true, .interval = 40},
        {.name = "T30", .kind = Kind::Timer, .enabled = false, .interval = 30},
        {.name = "T50", .kind = Kind::Timer, .enabled = false, .interval = 50},
        {.name = "U50", .kind = Kind::Timer, .enabled = false, .interval = 50},
        {.name = "Tzero", .kind = Kind::Timer, .enabled = false, .interval = 0},
        {.name = "lbl", .kind = Kind::Label, .rect = {0, 0, 600, 300}, .text = "x"},
    },
    clockworkBindings);
std::vector<Binding> clockworkBindings() {
    std::vector<Binding> b;
    for (const char* name : {"Tauto", "T30", "T50", "U50", "Tzero"})
        b.push_back({name, Event::Timer, tick(QString::fromUtf8(name))});
    b.push_back({"lbl", Event::Click, fixture::act("lbl")});
    return b;
}

// The same without a timer running from the load.
std::vector<Binding> quietBindings();
const WindowDef quiet =
    fixture::smallWindow("quiet",
                         {
                             {.name = "A", .kind = Kind::Timer, .enabled = false, .interval = 50},
                             {.name = "B", .kind = Kind::Timer, .enabled = false, .interval = 30},
                         },
                         quietBindings);
std::vector<Binding> quietBindings() {
    return {{"A", Event::Timer, tick("A")}, {"B", Event::Timer, tick("B")}};
}

Timer& timer(const WindowDef& def, const char* name) {
    return runtime::Program::current().form(def).control<Timer>(name);
}

} // namespace

class Timers : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;

    QStringList advance(int ms) {
        log().clear();
        run->clock->advance(ms);
        return log();
    }

private slots:
    void init() {
        run = std::make_unique<fixture::Run>();
        run->form(clockwork).load();
        run->form(clockwork).show();
        QVERIFY(fixture::shown("clockwork"));
    }
    void cleanup() { run.reset(); }

    void enabledInTheDefinitionTicksOneIntervalAfterTheLoad() {
        QCOMPARE(advance(39), QStringList{});
        QCOMPARE(advance(1), QStringList{"Tauto@40"});
        QCOMPARE(advance(80), (QStringList{"Tauto@80", "Tauto@120"}));
        QVERIFY(timer(clockwork, "Tauto").enabled());
        QCOMPARE(timer(clockwork, "Tauto").interval(), 40);
        QVERIFY(!timer(clockwork, "T30").enabled());
    }

    void firstTickOneIntervalAfterEnabling() {
        timer(clockwork, "Tauto").setEnabled(false);
        run->clock->advance(17);
        timer(clockwork, "T30").setEnabled(true);
        QCOMPARE(advance(29), QStringList{});
        QCOMPARE(advance(1), QStringList{"T30@47"});
        QCOMPARE(advance(30), QStringList{"T30@77"});
    }

    void enabledInsideAHandlerTicksOneIntervalAfterThatHandler() {
        script()["Tauto"] = [] {
            timer(clockwork, "T30").setEnabled(true);
            timer(clockwork, "Tauto").setEnabled(false);
        };
        QCOMPARE(advance(100), (QStringList{"Tauto@40", "T30@70", "T30@100"}));
    }

    void disabledMeansNoTick() {
        timer(clockwork, "Tauto").setEnabled(false);
        QCOMPARE(advance(1000), QStringList{});
        QCOMPARE(run->clock->running(), 0);
        timer(clockwork, "T50").setEnabled(true);
        QCOMPARE(advance(100), (QStringList{"T50@1050", "T50@1100"}));
        timer(clockwork, "T50").setEnabled(false);
        QCOMPARE(advance(1000), QStringList{});
    }

    void disabledMeansNotEvenATickAlreadyDue() {
        timer(clockwork, "Tauto").setEnabled(false);
        // T50 and U50 fall due at the same instant; T50, started first, ticks
        // first and disables U50, whose tick is due already.
        timer(clockwork, "T50").setEnabled(true);
        timer(clockwork, "U50").setEnabled(true);
        script()["T50"] = [] { timer(clockwork, "U50").setEnabled(false); };
        QCOMPARE(advance(50), QStringList{"T50@50"});
        // A tick due earlier in the same advance disables one due later.
        script()["T50"] = [] {};
        timer(clockwork, "T30").setEnabled(true); // due at 80
        script()["T30"] = [] { timer(clockwork, "T50").setEnabled(false); };
        QCOMPARE(advance(50), QStringList{"T30@80"});
        QCOMPARE(advance(100), (QStringList{"T30@110", "T30@140", "T30@170", "T30@200"}));
    }

    void disablingItselfInsideItsTickStopsIt() {
        script()["Tauto"] = [] { timer(clockwork, "Tauto").setEnabled(false); };
        QCOMPARE(advance(500), QStringList{"Tauto@40"});
    }

    void enablingARunningTimerDoesNotRestartIt() {
        // From outside any handler...
        run->clock->advance(30);
        timer(clockwork, "Tauto").setEnabled(true);
        QCOMPARE(advance(10), QStringList{"Tauto@40"});
        // ...and from a handler of another timer, at every one of its ticks.
        timer(clockwork, "T30").setEnabled(true); // due at 70, 100, ...
        script()["T30"] = [] { timer(clockwork, "Tauto").setEnabled(true); };
        QCOMPARE(advance(80), (QStringList{"T30@70", "Tauto@80", "T30@100", "Tauto@120"}));
        // ...and from its own tick.
        script()["T30"] = [] { timer(clockwork, "T30").setEnabled(true); };
        timer(clockwork, "Tauto").setEnabled(false);
        QCOMPARE(advance(60), (QStringList{"T30@130", "T30@160"}));
    }

    void disablingThenEnablingRestartsThePeriod() {
        run->clock->advance(30);
        timer(clockwork, "Tauto").setEnabled(false);
        run->clock->advance(5);
        timer(clockwork, "Tauto").setEnabled(true);
        QCOMPARE(advance(39), QStringList{});
        QCOMPARE(advance(1), QStringList{"Tauto@75"});
        // Off and on again inside one handler: the period starts from there.
        script()["Tauto"] = [] {
            timer(clockwork, "Tauto").setEnabled(false);
            timer(clockwork, "Tauto").setEnabled(true);
        };
        QCOMPARE(advance(80), (QStringList{"Tauto@115", "Tauto@155"}));
    }

    void ticksComeInTimeOrder() {
        timer(clockwork, "Tauto").setEnabled(false);
        run->clock->advance(100);
        timer(clockwork, "T30").setEnabled(true);
        timer(clockwork, "T50").setEnabled(true);
        // At 250 both fall due: T50, scheduled there at its tick of 200,
        // before T30, scheduled there at its tick of 220.
        QCOMPARE(advance(150), (QStringList{"T30@130", "T50@150", "T30@160", "T30@190", "T50@200",
                                            "T30@220", "T50@250", "T30@250"}));
    }

    void tiesGoInTheOrderTheTicksWereScheduled() {
        timer(clockwork, "Tauto").setEnabled(false);
        timer(clockwork, "U50").setEnabled(true);
        timer(clockwork, "T50").setEnabled(true);
        QCOMPARE(advance(100), (QStringList{"U50@50", "T50@50", "U50@100", "T50@100"}));
    }

    void eachHandlerRunsToItsEndBeforeTheNextTick() {
        timer(clockwork, "T30").setEnabled(true);
        timer(clockwork, "T50").setEnabled(true);
        // A long handler, in the manual clock's time: everything it does comes
        // before the next tick, even one due by then.
        script()["Tauto"] = [] {
            note("Tauto begins");
            timer(clockwork, "T30").setEnabled(false);
            timer(clockwork, "T30").setEnabled(true);
            runtime::Program::current().form(clockwork).control<Label>("lbl").setVisible(false);
            note("Tauto ends");
        };
        QCOMPARE(advance(40), (QStringList{"T30@30", "Tauto@40", "Tauto begins", "Tauto ends"}));
        QCOMPARE(advance(30), (QStringList{"T50@50", "T30@70"}));
    }

    void aClickBetweenTicksRunsAlone() {
        QWidget* w = fixture::shown("clockwork");
        script()["lbl"] = [] { note("lbl ends"); };
        QCOMPARE(advance(40), QStringList{"Tauto@40"});
        log().clear();
        support::clickAt(w, fixture::at(w, 5, 5));
        QCOMPARE(log(), (QStringList{"lbl", "lbl ends"}));
        QCOMPARE(advance(40), QStringList{"Tauto@80"});
    }

    void intervalZeroNeverTicks() {
        timer(clockwork, "Tauto").setEnabled(false);
        timer(clockwork, "Tzero").setEnabled(true);
        QCOMPARE(advance(1000), QStringList{});
    }

    void hiddenWindowKeepsTicking() {
        run->form(clockwork).hide();
        QCOMPARE(advance(80), (QStringList{"Tauto@40", "Tauto@80"}));
    }

    void unloadingStopsTimers() {
        timer(clockwork, "T30").setEnabled(true);
        QCOMPARE(run->clock->running(), 2);
        QCOMPARE(advance(40), (QStringList{"T30@30", "Tauto@40"}));
        // A second window keeps the program going.
        run->form(quiet).load();
        run->form(clockwork).unload();
        QCOMPARE(run->clock->running(), 0);
        QCOMPARE(advance(1000), QStringList{});
        QVERIFY(!run->program->ended());
    }

    void unloadingInsideATickStopsTheOthersDueThen() {
        run->form(quiet).load(); // keeps the program going
        timer(clockwork, "T50").setEnabled(true);
        timer(clockwork, "U50").setEnabled(true);
        script()["T50"] = [] {
            runtime::Program::current().form(clockwork).unload();
            // The handler goes on to its end; its timers stay stopped.
            note("T50 ends");
        };
        // Tauto@40, then T50@50 unloads before U50@50 would tick.
        QCOMPARE(advance(100), (QStringList{"Tauto@40", "T50@50", "T50 ends"}));
        QCOMPARE(run->clock->running(), 0);
        QCOMPARE(advance(1000), QStringList{});
        QVERIFY(!run->program->ended());
        QVERIFY(run->errors.isEmpty());
    }

    void enablingATimerOfAnUnloadedWindowStartsNothing() {
        run->form(quiet).load();
        script()["Tauto"] = [] {
            Timer& t30 = timer(clockwork, "T30");
            runtime::Program::current().form(clockwork).unload();
            t30.setEnabled(true); // the control outlives the unload until the handler ends
            note("Tauto ends");
        };
        QCOMPARE(advance(1000), (QStringList{"Tauto@40", "Tauto ends"}));
        QCOMPARE(run->clock->running(), 0);
        QVERIFY(run->errors.isEmpty());
    }

    void loadingAgainStartsTheTimersAfresh() {
        run->form(quiet).load();
        script()["T30"] = [] { note("never"); };
        timer(clockwork, "T30").setEnabled(true);
        run->clock->advance(10);
        run->form(clockwork).unload();
        run->clock->advance(25);
        run->form(clockwork).load();
        // Fresh from the definition: Tauto from now, T30 off.
        QVERIFY(!timer(clockwork, "T30").enabled());
        QCOMPARE(advance(39), QStringList{});
        QCOMPARE(advance(1), QStringList{"Tauto@75"});
    }

    void endingTheProgramStopsTimers() {
        script()["Tauto"] = [] { End(); };
        timer(clockwork, "T30").setEnabled(true);
        QCOMPARE(advance(1000), (QStringList{"T30@30", "Tauto@40"}));
        QVERIFY(run->program->ended());
        QCOMPARE(run->clock->running(), 0);
    }
};

QTEST_MAIN(Timers)
#include "tst_timers.moc"
