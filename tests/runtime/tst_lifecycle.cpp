// SPDX-License-Identifier: GPL-3.0-or-later
// Load and Unload inside handlers, the end of the program and the runtime's
// errors, on fixture windows whose handlers do what each test scripts.
#include "fixture.h"
#include "runtime/conversion.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace runtime;
using fixture::act;
using fixture::log;
using fixture::note;
using fixture::script;

namespace {

// A window with a button "go", a label "lbl" and a timer "tick", each bound
// to the script of "name.control"; its Load handler is "name.Load".
struct Fixture {
    const char* name;
    WindowDef def;
};

std::vector<Binding> bindingsOf(const char* window) {
    const QString w = QString::fromUtf8(window);
    return {
        {window, Event::Load, act(w + ".Load")},        {"go", Event::Click, act(w + ".go")},
        {"lbl", Event::Click, act(w + ".lbl")},         {"tick", Event::Timer, act(w + ".tick")},
        {"mnuquit", Event::Click, act(w + ".mnuquit")},
    };
}

WindowDef windowNamed(const char* name, std::function<std::vector<Binding>()> bindings,
                      std::vector<ControlRef> reached = {}) {
    return WindowDef{
        .name = name,
        .title = name,
        .clientWidth = 3000,
        .clientHeight = 1500,
        .left = 1500,
        .top = 1500,
        .menus = {fixture::fileMenu},
        .controls =
            {
                {.name = "go",
                 .kind = Kind::CommandButton,
                 .rect = {150, 150, 1200, 450},
                 .text = "&Go"},
                {.name = "lbl", .kind = Kind::Label, .rect = {1500, 150, 1200, 450}, .text = "lbl"},
                {.name = "tick", .kind = Kind::Timer, .enabled = false, .interval = 10},
            },
        .reached = std::move(reached),
        .bindings = std::move(bindings),
    };
}

const WindowDef alpha = windowNamed("alpha", [] { return bindingsOf("alpha"); });
const WindowDef beta = windowNamed("beta", [] { return bindingsOf("beta"); });
const WindowDef gamma = windowNamed("gamma", [] { return bindingsOf("gamma"); });

// Windows whose handler table is wrong.
const WindowDef ghostControl = windowNamed("ghostControl", [] {
    return std::vector<Binding>{{"ghost", Event::Click, [] {}}};
});
const WindowDef timerOnALabel = windowNamed("timerOnALabel", [] {
    return std::vector<Binding>{{"lbl", Event::Timer, [] {}}};
});
const WindowDef clickOnATimer = windowNamed("clickOnATimer", [] {
    return std::vector<Binding>{{"tick", Event::Click, [] {}}};
});
const WindowDef loadOfAnother = windowNamed("loadOfAnother", [] {
    return std::vector<Binding>{{"alpha", Event::Load, [] {}}};
});
const WindowDef twice = windowNamed("twice", [] {
    return std::vector<Binding>{{"go", Event::Click, [] {}}, {"go", Event::Click, [] {}}};
});
const WindowDef emptyHandler = windowNamed("emptyHandler", [] {
    return std::vector<Binding>{{"go", Event::Click, std::function<void()>()}};
});
const WindowDef noControlName = windowNamed("noControlName", [] {
    return std::vector<Binding>{{nullptr, Event::Click, [] {}}};
});

// Windows whose definition is faulty for the control named: a property of
// another kind of control, or one that needs what the window lacks (a
// point, one point only, the focus), or a control that the handlers reach
// and the window lacks; and one whose handlers reach what it has.
std::vector<Binding> none() {
    return {};
}
using fixture::fromPixels;
const WindowDef announcedButton =
    fixture::smallWindow("announcedButton", {{.name = "btn",
                                              .kind = Kind::CommandButton,
                                              .rect = fromPixels(0, 0, 10, 10),
                                              .text = "Oui",
                                              .announced = true}});
const WindowDef pointOnALabel =
    fixture::smallWindow("pointOnALabel", {{.name = "lbl",
                                            .kind = Kind::Label,
                                            .rect = fromPixels(0, 0, 10, 10),
                                            .keyboardPoint = Point{1, 1}}});
const WindowDef regionsWithoutAPoint =
    fixture::smallWindow("regionsWithoutAPoint", {{.name = "box",
                                                   .kind = Kind::PictureBox,
                                                   .rect = fromPixels(0, 0, 10, 10),
                                                   .regions = {{"tout", {{0, 0, 6, 6}}}}}});
ControlDef playedBox(const char* name) {
    return {.name = name,
            .kind = Kind::PictureBox,
            .rect = fromPixels(0, 0, 10, 10),
            .tabIndex = 0,
            .keyboardPoint = Point{1, 1}};
}
const WindowDef twoPoints = fixture::smallWindow("twoPoints", {playedBox("one"), playedBox("two")});
const WindowDef whereWithNoPoint =
    fixture::smallWindow("whereWithNoPoint", {{.name = "said",
                                               .kind = Kind::Label,
                                               .text = "Oui",
                                               .announced = true,
                                               .saidAfter = "Ici : %1."}});
const WindowDef saidAfterUnannounced = fixture::smallWindow(
    "saidAfterUnannounced",
    {playedBox("one"), {.name = "said", .kind = Kind::Label, .saidAfter = "Ici."}});
const WindowDef introducedWithoutFocus =
    fixture::smallWindow("introducedWithoutFocus", {{.name = "box",
                                                     .kind = Kind::PictureBox,
                                                     .rect = fromPixels(0, 0, 10, 10),
                                                     .introduction = "Jamais."}});
const WindowDef reachesAGhost = windowNamed("reachesAGhost", none, {{"ghost", Kind::Label}});
const WindowDef reachesATimerAsALabel = windowNamed(
    "reachesATimerAsALabel", none, {{"go", Kind::CommandButton}, {"tick", Kind::Label}});
const WindowDef reachesNoName = windowNamed("reachesNoName", none, {{nullptr, Kind::Label}});
const WindowDef reachesWhatItHas =
    windowNamed("reachesWhatItHas", none,
                {{"go", Kind::CommandButton}, {"lbl", Kind::Label}, {"tick", Kind::Timer}});

Form& form(const WindowDef& def) {
    return runtime::Program::current().form(def);
}

} // namespace

Q_DECLARE_METATYPE(const runtime::WindowDef*)

class Lifecycle : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;

    // Starts the program on alpha, whose Load handler shows it.
    QWidget* startOnAlpha() {
        script()["alpha.Load"] = [] { form(alpha).show(); };
        runtime::testing::start(*run->program, alpha);
        return fixture::shown("alpha");
    }

    QStringList clickGo(QWidget* window) {
        log().clear();
        support::clickAt(window, support::middleOf(window, "go"));
        return log();
    }

    // Runs the program's event loop until it ends, with a guard against a
    // loop that never ends; each step is run once the loop is going.
    int exec(std::function<void()> step, int guardMs = 5000) {
        QTimer::singleShot(0, step);
        QTimer guard;
        guard.setSingleShot(true);
        bool tripped = false;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            tripped = true;
            QCoreApplication::exit(99);
        });
        guard.start(guardMs);
        const int status = runtime::testing::exec(*run->program);
        guard.stop();
        if (tripped)
            qWarning("the program did not end");
        return tripped ? -99 : status;
    }

private slots:
    void init() { run = std::make_unique<fixture::Run>(); }
    void cleanup() { run.reset(); }

    // --- Load and Unload ------------------------------------------------

    void namedInstanceIsMadeUnloaded() {
        Form& a = form(alpha);
        QCOMPARE(&a, &form(alpha));
        QCOMPARE(QString::fromStdString(a.name()), QString("alpha"));
        QVERIFY(!a.loaded());
        QVERIFY(!a.shown());
        QVERIFY(log().isEmpty());
        QVERIFY(!support::shownWindow("alpha"));
    }

    void loadRunsTheLoadHandlerAndShowsNothing() {
        form(alpha).load();
        QCOMPARE(log(), QStringList{"alpha.Load"});
        QVERIFY(form(alpha).loaded());
        QVERIFY(!form(alpha).shown());
        QVERIFY(!support::shownWindow("alpha"));
    }

    void loadRunsTheLoadHandlerInsideTheCaller() {
        QWidget* a = startOnAlpha();
        QVERIFY(a);
        script()["alpha.go"] = [] {
            note("before");
            form(beta).load();
            note("after");
        };
        script()["beta.Load"] = [] { note(QString("beta loaded: %1").arg(form(beta).loaded())); };
        QCOMPARE(clickGo(a),
                 (QStringList{"alpha.go", "before", "beta.Load", "beta loaded: 1", "after"}));
        QVERIFY(form(beta).loaded());
        QVERIFY(!form(beta).shown());
    }

    void loadOfALoadedWindowDoesNothing() {
        QWidget* a = startOnAlpha();
        form(alpha).control<Label>("lbl").setVisible(false);
        script()["alpha.go"] = [] { form(alpha).load(); };
        QCOMPARE(clickGo(a), QStringList{"alpha.go"});
        // Not built again: the label stays as the program left it.
        QVERIFY(!form(alpha).control<Label>("lbl").visible());
        QCOMPARE(support::shownWindow("alpha"), a);
    }

    void loadInsideItsOwnLoadHandlerDoesNothing() {
        script()["alpha.Load"] = [] {
            form(alpha).load();
            form(alpha).show();
        };
        runtime::testing::start(*run->program, alpha);
        QCOMPARE(log(), QStringList{"alpha.Load"});
        QVERIFY(fixture::shown("alpha"));
    }

    void showLoadsAWindowNotLoaded() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] { form(beta).show(); };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "beta.Load"}));
        QVERIFY(fixture::shown("beta"));
    }

    void loadBuildsAfresh() {
        QWidget* a = startOnAlpha();
        form(beta).load();
        form(alpha).control<Label>("lbl").setVisible(false);
        form(alpha).control<Timer>("tick").setEnabled(true);
        form(alpha).unload();
        QVERIFY(!form(alpha).loaded());
        QVERIFY(!a->isVisible());
        form(alpha).load();
        QVERIFY(form(alpha).control<Label>("lbl").visible());
        QVERIFY(!form(alpha).control<Timer>("tick").enabled());
        QCOMPARE(log(), (QStringList{"alpha.Load", "beta.Load", "alpha.Load"}));
    }

    void unloadOfAWindowNotLoadedDoesNothing() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(beta).unload();
            form(beta).unload();
            note("after");
        };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "after"}));
        QVERIFY(!form(beta).loaded());
        QVERIFY(!run->program->ended());
        QVERIFY(log().indexOf("beta.Load") < 0);
    }

    void hideDoesNotUnload() {
        QWidget* a = startOnAlpha();
        form(beta).load();
        form(alpha).hide();
        QVERIFY(!a->isVisible());
        QVERIFY(form(alpha).loaded());
        form(alpha).show();
        QCOMPARE(fixture::shown("alpha"), a);
        QCOMPARE(log(), (QStringList{"alpha.Load", "beta.Load"})); // no second Load
    }

    void unloadSelfAndGoOnToTheEnd() {
        QWidget* a = startOnAlpha();
        QPointer<QWidget> window = a;
        QPointer<QWidget> button = a->findChild<QWidget*>("go");
        script()["alpha.go"] = [&] {
            Label& lbl = form(alpha).control<Label>("lbl");
            form(alpha).unload();
            // Everything still there while the handler runs, and harmless.
            note(QString("unloaded %1, ended %2")
                     .arg(!form(alpha).loaded())
                     .arg(run->program->ended()));
            lbl.setVisible(false);
            lbl.setBackColor(yellow);
            note(QString("widgets alive %1").arg(!window.isNull() && !button.isNull()));
            note("end");
        };
        QCOMPARE(clickGo(a),
                 (QStringList{"alpha.go", "unloaded 1, ended 0", "widgets alive 1", "end"}));
        // No window left: the program ended once the handler had returned.
        QVERIFY(run->program->ended());
        QCOMPARE(run->program->exitStatus(), 0);
        QVERIFY(run->errors.isEmpty());
        // The controls go once the event loop is back at rest.
        QTRY_VERIFY(button.isNull());
        QVERIFY(!window || !window->isVisible());
    }

    // An unloaded window lives on while the handler that unloaded it runs,
    // whatever event it came from and whatever it does next, and goes once
    // the handler has returned: the next load of the same form builds another.
    void anUnloadedWindowGoesOnceItsHandlerHasReturned_data() {
        QTest::addColumn<QString>("event"); // of alpha: "go", "tick" or "mnuquit"
        QTest::addColumn<QString>("then");  // after the unload
        QTest::addColumn<bool>("ends");
        QTest::newRow("a click, nothing more") << "go"
                                               << "nothing" << true;
        QTest::newRow("a tick, nothing more") << "tick"
                                              << "nothing" << true;
        QTest::newRow("a menu item, nothing more") << "mnuquit"
                                                   << "nothing" << true;
        QTest::newRow("a click, unloaded by the next window's Load handler")
            << "go"
            << "the next window unloads it" << false;
        QTest::newRow("a tick, unloaded by the next window's Load handler")
            << "tick"
            << "the next window unloads it" << false;
        QTest::newRow("a click, loaded again") << "go"
                                               << "loaded again" << false;
        QTest::newRow("a menu item, loaded again") << "mnuquit"
                                                   << "loaded again" << false;
    }
    void anUnloadedWindowGoesOnceItsHandlerHasReturned() {
        QFETCH(QString, event);
        QFETCH(QString, then);
        QFETCH(bool, ends);
        const QPointer<QWidget> old = startOnAlpha();
        QVERIFY(old);
        script()["beta.Load"] = [] {
            form(alpha).unload();
            form(beta).show();
        };
        script()["alpha." + event] = [&] {
            if (then == QLatin1String("the next window unloads it")) {
                form(alpha).hide();
                form(beta).load();
            } else {
                form(alpha).unload();
                if (then == QLatin1String("loaded again"))
                    form(alpha).load(); // its Load handler shows it
            }
            note(QString("alive %1").arg(!old.isNull()));
        };
        log().clear();
        if (event == QLatin1String("go")) {
            support::clickAt(old, support::middleOf(old, "go"));
        } else if (event == QLatin1String("tick")) {
            form(alpha).control<Timer>("tick").setEnabled(true);
            run->clock->advance(10);
        } else {
            support::menuItem(old, event)->trigger();
        }
        QStringList expected{"alpha." + event};
        if (then == QLatin1String("the next window unloads it"))
            expected << "beta.Load";
        else if (then == QLatin1String("loaded again"))
            expected << "alpha.Load";
        expected << "alive 1";
        QCOMPARE(log(), expected);
        QCOMPARE(run->program->ended(), ends);
        QTRY_VERIFY(old.isNull());
        if (!ends) {
            QCOMPARE(runtime::testing::loadedCount(*run->program), 1);
            QVERIFY(fixture::shown(then == QLatin1String("loaded again") ? "alpha" : "beta"));
        }
        QVERIFY(run->errors.isEmpty());
    }

    // A window unloaded by a switch is cleaned up only once the one shown in
    // its place is on the screen, so that its clean-up does not delay it.
    void anUnloadedWindowGoesOnceTheNextOneIsOnTheScreen() {
        QWidget* a = startOnAlpha();
        QPointer<QWidget> old = a;
        script()["alpha.go"] = [] {
            form(alpha).hide();
            form(beta).load();
        };
        script()["beta.Load"] = [] {
            form(alpha).unload();
            form(beta).show();
        };
        a->findChild<QAbstractButton*>("go")->click();
        QWidget* b = support::shownWindow("beta");
        QVERIFY(b);
        // The queued calls run; the window system has not exposed beta yet.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!b->windowHandle()->isExposed());
        QVERIFY(!old.isNull());
        QVERIFY(QTest::qWaitForWindowExposed(b));
        QTRY_VERIFY(old.isNull());
    }

    // The window hidden by a switch stays on the screen until the one shown
    // in its place is on it, so that nothing of the desktop shows between them.
    void aHiddenWindowLeavesTheScreenOnceTheNextOneIsOnIt() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(alpha).hide();
            form(beta).show();
        };
        a->findChild<QAbstractButton*>("go")->click();
        QWidget* b = support::shownWindow("beta");
        QVERIFY(b);
        QVERIFY(!form(alpha).shown());
        QCoreApplication::sendPostedEvents();
        QVERIFY(!b->windowHandle()->isExposed());
        QVERIFY(a->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(b));
        QTRY_VERIFY(!a->isVisible());
        QVERIFY(b->isVisible());
        QVERIFY(form(alpha).loaded());
    }

    void unloadSelfThenLoadAnotherLast() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(alpha).hide();
            form(alpha).unload();
            note(QString("loaded %1").arg(run_loaded()));
            form(beta).load();
        };
        script()["beta.Load"] = [] { form(beta).show(); };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "loaded 0", "beta.Load"}));
        // No window was loaded for a moment, inside the handler: not the end.
        QVERIFY(!run->program->ended());
        QVERIFY(fixture::shown("beta"));
        QVERIFY(!form(alpha).loaded());
    }

    void unloadInsideTheLoadHandler() {
        // A Load handler that unloads its own window: the caller goes on, and
        // the program ends once the outer handler has returned.
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(alpha).unload();
            form(beta).load();
            note("after");
        };
        script()["beta.Load"] = [] { form(beta).unload(); };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "beta.Load", "after"}));
        QVERIFY(run->program->ended());
        QCOMPARE(run->program->exitStatus(), 0);
    }

    // A window loaded again after its unload is as its definition makes it,
    // whatever was done to the last one: its controls, its state, and its
    // menus, which run the handlers of the new load and no other.
    void aWindowLoadedAgainIsAsNew() {
        QWidget* a = startOnAlpha();
        const int made = int(a->findChildren<QWidget*>().size());
        script()["alpha.go"] = [a] {
            form(alpha).control<Label>("lbl").setVisible(false);
            a->setWindowState(Qt::WindowMinimized);
            form(beta).show();
            form(alpha).unload();
        };
        script()["beta.go"] = [] {
            form(alpha).show();
            form(beta).unload();
        };
        clickGo(a);
        QWidget* b = fixture::shown("beta");
        QVERIFY(b);
        QTRY_VERIFY(!fixture::shown("alpha"));
        QCOMPARE(clickGo(b), (QStringList{"beta.go", "alpha.Load"}));
        QWidget* again = fixture::shown("alpha");
        QVERIFY(again);
        QVERIFY(form(alpha).control<Label>("lbl").visible());
        QVERIFY(again->findChild<QWidget*>("lbl")->isVisible());
        QCOMPARE(again->windowState(), Qt::WindowNoState);
        QCOMPARE(int(again->findChildren<QWidget*>().size()), made);
        log().clear();
        auto* quit = again->findChild<QAction*>("mnuquit");
        QVERIFY(quit);
        quit->trigger();
        QCOMPARE(log(), QStringList{"alpha.mnuquit"});
    }

    // The window system may still close a window on its way out: that must
    // not unload the new instance of the same window.
    void closeOfAnOldInstanceLeavesTheNewOneAlone() {
        QWidget* a = startOnAlpha();
        QPointer<QWidget> old = a;
        script()["alpha.go"] = [] {
            form(alpha).unload();
            form(alpha).load();
        };
        // Clicked at once, with no pass of the event loop after it.
        a->findChild<QAbstractButton*>("go")->click();
        QVERIFY(!old.isNull()); // not yet cleaned up
        QCloseEvent close;
        QApplication::sendEvent(old, &close);
        QVERIFY(form(alpha).loaded());
        QVERIFY(!run->program->ended());
        QVERIFY(fixture::shown("alpha"));
    }

    // A handler that runs an event loop of its own, as a message box does,
    // keeps the window it unloaded until it returns, even when the clean-up
    // that an earlier event asked for comes round meanwhile.
    void aWindowUnloadedByARunningHandlerLivesOnThroughItsEventLoop() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(alpha).hide();
            form(beta).load();
        };
        script()["beta.Load"] = [] {
            form(alpha).unload();
            form(beta).show();
            form(beta).control<Timer>("tick").setEnabled(true);
        };
        QPointer<QWidget> b;
        script()["beta.tick"] = [&] {
            form(beta).unload();
            QCoreApplication::processEvents(); // alpha's clean-up runs here
            note(QString("alive %1").arg(!b.isNull()));
        };
        // Clicked at once: alpha is unloaded and its clean-up on its way.
        a->findChild<QAbstractButton*>("go")->click();
        QWidget* bWindow = support::shownWindow("beta");
        QVERIFY(bWindow);
        b = bWindow->findChild<QWidget*>("go");
        log().clear();
        run->clock->advance(10); // the tick comes before the event loop has run
        QCOMPARE(log(), (QStringList{"beta.tick", "alive 1"}));
        QTRY_VERIFY(b.isNull());
    }

    void eventsOfAnUnloadedWindowRunNoHandler() {
        QWidget* a = startOnAlpha();
        QPointer<QWidget> old = a;
        form(beta).load();
        form(alpha).control<Timer>("tick").setEnabled(true);
        form(alpha).unload();
        // Input that reaches the old window before it goes, as input
        // already queued for it would.
        QVERIFY(old);
        log().clear();
        QTest::mouseClick(a->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          support::middleOf(a, "go"));
        QVERIFY(log().isEmpty());
        QVERIFY(!run->program->ended());
        run->clock->advance(100);
        QVERIFY(log().isEmpty());
        QTRY_VERIFY(old.isNull());
    }

    // --- End of the program ---------------------------------------------

    void endEndsAtOnce() {
        QWidget* a = startOnAlpha();
        QPointer<QWidget> window = a;
        form(beta).load();
        form(alpha).control<Timer>("tick").setEnabled(true);
        form(beta).control<Timer>("tick").setEnabled(true);
        script()["alpha.go"] = [] {
            note("before");
            End();
            note("after End");
        };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "before"}));
        QVERIFY(run->program->ended());
        QCOMPARE(run->program->exitStatus(), 0);
        QCOMPARE(runtime::testing::loadedCount(*run->program), 0);
        QVERIFY(!window || !window->isVisible());
        // No further handler runs: no tick, no click, no close.
        log().clear();
        run->clock->advance(1000);
        QCOMPARE(run->clock->running(), 0);
        QVERIFY(log().isEmpty());
        // And the event loop returns at once with the status.
        QCOMPARE(exec([] {}), 0);
    }

    void endInsideALoadHandlerCalledFromAHandler() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(beta).load();
            note("after load");
        };
        script()["beta.Load"] = [] {
            End();
            note("after End");
        };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "beta.Load"}));
        QVERIFY(run->program->ended());
        QCOMPARE(run->program->exitStatus(), 0);
        QCOMPARE(runtime::testing::loadedCount(*run->program), 0);
    }

    void endFromTheMenu() {
        QWidget* a = startOnAlpha();
        script()["alpha.mnuquit"] = [] { End(); };
        const int status = exec([a] { support::menuItem(a, "mnuquit")->trigger(); });
        QCOMPARE(status, 0);
        QCOMPARE(log(), (QStringList{"alpha.Load", "alpha.mnuquit"}));
    }

    void endInTheStartupLoadHandler() {
        script()["alpha.Load"] = [] { End(); };
        runtime::testing::start(*run->program, alpha);
        QVERIFY(run->program->ended());
        QCOMPARE(exec([] {}), 0);
    }

    void startupWindowThatLoadsNothingEndsTheProgram() {
        // A Load handler that unloads its own window leaves none loaded.
        script()["alpha.Load"] = [] { form(alpha).unload(); };
        runtime::testing::start(*run->program, alpha);
        QVERIFY(run->program->ended());
        QCOMPARE(run->program->exitStatus(), 0);
    }

    void closingTheLastWindowEndsWithStatusZero() {
        QWidget* a = startOnAlpha();
        QPointer<QWidget> old = a;
        bool hidden = false;
        const int status = exec([&] {
            a->close();
            hidden = !a->isVisible();
        });
        QCOMPARE(status, 0);
        QVERIFY(hidden);
        QVERIFY(run->program->ended());
        QVERIFY(!form(alpha).loaded());
        QVERIFY(old.isNull()); // destroyed once the loop had returned
        // No handler ran for the close.
        QCOMPARE(log(), QStringList{"alpha.Load"});
    }

    void closeEventSentByTheWindowSystemEndsToo() {
        QWidget* a = startOnAlpha();
        const int status = exec([a] {
            QCloseEvent close;
            QApplication::sendEvent(a->windowHandle(), &close);
        });
        QCOMPARE(status, 0);
        QVERIFY(!form(alpha).loaded());
    }

    void closingAWindowWhileAnotherIsLoadedUnloadsItOnly() {
        QWidget* a = startOnAlpha();
        form(beta).load();
        script()["beta.go"] = [] { End(); };
        bool stillRunning = false;
        const int status = exec([&] {
            a->close();
            QTimer::singleShot(20, [&] {
                stillRunning =
                    !run->program->ended() && !form(alpha).loaded() && form(beta).loaded();
                form(beta).show();
                QWidget* b = fixture::shown("beta");
                support::clickAt(b, support::middleOf(b, "go"));
            });
        });
        QVERIFY(stillRunning);
        QCOMPARE(status, 0);
        QCOMPARE(log(), (QStringList{"alpha.Load", "beta.Load", "beta.go"}));
    }

    void handlerThatUnloadsItsWindowAndLoadsAnotherDoesNotEnd() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(alpha).unload();
            form(beta).load();
        };
        script()["beta.Load"] = [] { form(beta).show(); };
        script()["beta.go"] = [] { End(); };
        bool stillRunning = false;
        const int status = exec([&] {
            support::clickAt(a, support::middleOf(a, "go"));
            QTimer::singleShot(20, [&] {
                stillRunning = !run->program->ended();
                QWidget* b = fixture::shown("beta");
                support::clickAt(b, support::middleOf(b, "go"));
            });
        });
        QVERIFY(stillRunning);
        QCOMPARE(status, 0);
        QCOMPARE(log(), (QStringList{"alpha.Load", "alpha.go", "beta.Load", "beta.go"}));
    }

    void hidingEveryWindowDoesNotEnd() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] { form(alpha).hide(); };
        script()["alpha.tick"] = [] { form(alpha).unload(); };
        bool stillRunning = false;
        const int status = exec([&] {
            support::clickAt(a, support::middleOf(a, "go"));
            QTimer::singleShot(20, [&] {
                stillRunning = !run->program->ended() && form(alpha).loaded();
                // The hidden window's own timer unloads it: that ends the program.
                form(alpha).control<Timer>("tick").setEnabled(true);
                run->clock->advance(10);
            });
        });
        QVERIFY(stillRunning);
        QCOMPARE(status, 0);
    }

    void execReturnsWhenTheProgramEnds() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] { End(); };
        QCOMPARE(exec([a] { support::clickAt(a, support::middleOf(a, "go")); }), 0);
        // A second exec after the end returns at once as well.
        QCOMPARE(exec([] {}), 0);
    }

    // --- Errors -----------------------------------------------------------

    void wrongControlNameIsTheRuntimeError_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("which");
        QTest::newRow("no such control") << int(ErrorCode::NoSuchControl) << 0;
        QTest::newRow("wrong kind") << int(ErrorCode::WrongKind) << 1;
        QTest::newRow("window not loaded") << int(ErrorCode::NotLoaded) << 2;
        QTest::newRow("overflow") << int(ErrorCode::Overflow) << 3;
        QTest::newRow("unknown colour") << int(ErrorCode::InvalidValue) << 4;
        // What no operation of the runtime throws still never leaves a handler.
        QTest::newRow("a standard exception") << int(ErrorCode::Internal) << 5;
        QTest::newRow("anything else thrown") << int(ErrorCode::Internal) << 6;
    }
    void wrongControlNameIsTheRuntimeError() {
        QFETCH(int, number);
        QFETCH(int, which);
        QWidget* a = startOnAlpha();
        form(alpha).control<Timer>("tick").setEnabled(true);
        script()["alpha.go"] = [which] {
            note("before");
            switch (which) {
            case 0:
                form(alpha).control<Label>("nothing");
                break;
            case 1:
                form(alpha).control<Timer>("lbl");
                break;
            case 2:
                form(beta).control<Label>("lbl");
                break;
            case 3:
                toLong(3e9);
                break;
            case 4:
                form(alpha).control<Label>("lbl").setBackColor(0x01000000);
                break;
            case 5:
                (void)std::vector<int>().at(1);
                break;
            case 6:
                throw 42;
            }
            note("after");
        };
        // While the message is up, nothing else runs: no tick, no click.
        run->whileReporting = [this, a] {
            run->clock->advance(100);
            support::clickAt(a, support::middleOf(a, "lbl"));
        };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "before"}));
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, number);
        QVERIFY(!run->errors[0].message.isEmpty());
        QVERIFY(run->program->ended());
        QVERIFY(run->program->exitStatus() != 0);
        QCOMPARE(runtime::testing::loadedCount(*run->program), 0);
        QCOMPARE(exec([] {}), run->program->exitStatus());
    }

    void errorMessageNamesTheControlAndWindow() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] { form(alpha).control<Label>("nothing"); };
        clickGo(a);
        QCOMPARE(run->errors.size(), 1);
        QVERIFY(run->errors[0].message.contains("nothing"));
        QVERIFY(run->errors[0].message.contains("alpha"));
    }

    void errorInsideALoadHandlerEndsTheProgram() {
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [] {
            form(beta).load();
            note("after load");
        };
        script()["beta.Load"] = [] { form(beta).control<CommandButton>("lbl"); };
        QCOMPARE(clickGo(a), (QStringList{"alpha.go", "beta.Load"}));
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, int(ErrorCode::WrongKind));
        QVERIFY(run->program->ended());
        QVERIFY(run->program->exitStatus() != 0);
    }

    void errorInTheStartupLoadHandler() {
        script()["alpha.Load"] = [] { form(alpha).control<Label>("go"); };
        runtime::testing::start(*run->program, alpha);
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, int(ErrorCode::WrongKind));
        QVERIFY(run->program->ended());
        QVERIFY(exec([] {}) != 0);
    }

    void errorInATimerTick() {
        QWidget* a = startOnAlpha();
        Q_UNUSED(a);
        form(alpha).control<Timer>("tick").setEnabled(true);
        script()["alpha.tick"] = [] { addInteger(32767, 1); };
        log().clear();
        run->clock->advance(100);
        QCOMPARE(log(), QStringList{"alpha.tick"});
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, int(ErrorCode::Overflow));
        QVERIFY(run->program->exitStatus() != 0);
    }

    void badBindingIsCaughtWhenTheWindowIsBuilt_data() {
        QTest::addColumn<const WindowDef*>("def");
        QTest::newRow("no such control") << &ghostControl;
        QTest::newRow("timer event on a label") << &timerOnALabel;
        QTest::newRow("click on a timer") << &clickOnATimer;
        QTest::newRow("load of another window") << &loadOfAnother;
        QTest::newRow("two handlers for one event") << &twice;
        QTest::newRow("empty handler") << &emptyHandler;
        QTest::newRow("no control name") << &noControlName;
    }
    void badBindingIsCaughtWhenTheWindowIsBuilt() {
        QFETCH(const WindowDef*, def);
        // At the start...
        runtime::testing::start(*run->program, *def);
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, int(ErrorCode::BadBinding));
        QVERIFY(run->program->ended());
        QVERIFY(run->program->exitStatus() != 0);
        QVERIFY(!form(*def).loaded());
        QVERIFY(!support::shownWindow(def->name));
    }
    void badBindingCaughtWhenLoadedFromAHandler_data() {
        badBindingIsCaughtWhenTheWindowIsBuilt_data();
    }
    void badBindingCaughtWhenLoadedFromAHandler() {
        QFETCH(const WindowDef*, def);
        QWidget* a = startOnAlpha();
        script()["alpha.go"] = [def] {
            form(*def).load();
            note("after load");
        };
        QCOMPARE(clickGo(a), QStringList{"alpha.go"});
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, int(ErrorCode::BadBinding));
        QVERIFY(run->program->ended());
        QVERIFY(run->program->exitStatus() != 0);
    }

    // A faulty definition stops the window as it is built, at the start or
    // loaded by a handler, before any handler of it could run: a property
    // that belongs to another kind of control, or a control that the handlers
    // reach by name and the window lacks. The message names the control (and
    // the window, for one reached).
    void aFaultyDefinitionStopsTheWindowAsItIsBuilt_data() {
        QTest::addColumn<const WindowDef*>("def");
        QTest::addColumn<QString>("control"); // null: the window loads
        QTest::addColumn<bool>("namesTheWindow");
        QTest::addColumn<bool>("fromAHandler");
        for (bool fromAHandler : {false, true}) {
            const QString when = fromAHandler ? ", from a handler" : ", at the start";
            const auto row = [&](const char* tag) {
                return &QTest::newRow(qPrintable(tag + when));
            };
            *row("announced, a button") << &announcedButton << "btn" << false << fromAHandler;
            *row("a point on a label") << &pointOnALabel << "lbl" << false << fromAHandler;
            *row("regions without a point")
                << &regionsWithoutAPoint << "box" << false << fromAHandler;
            *row("two points in one window") << &twoPoints << "two" << false << fromAHandler;
            *row("where the point is, and no point")
                << &whereWithNoPoint << "said" << false << fromAHandler;
            *row("said after, not announced")
                << &saidAfterUnannounced << "said" << false << fromAHandler;
            *row("an introduction that no focus brings")
                << &introducedWithoutFocus << "box" << false << fromAHandler;
            *row("reached, no such control") << &reachesAGhost << "ghost" << true << fromAHandler;
            *row("reached, of another kind")
                << &reachesATimerAsALabel << "tick" << true << fromAHandler;
            *row("reached, no name") << &reachesNoName << "" << true << fromAHandler;
            *row("reached, every one there")
                << &reachesWhatItHas << QString() << false << fromAHandler;
        }
    }
    void aFaultyDefinitionStopsTheWindowAsItIsBuilt() {
        QFETCH(const WindowDef*, def);
        QFETCH(QString, control);
        QFETCH(bool, namesTheWindow);
        QFETCH(bool, fromAHandler);
        if (fromAHandler) {
            QWidget* a = startOnAlpha();
            script()["alpha.go"] = [def] { form(*def).load(); };
            clickGo(a);
        } else {
            runtime::testing::start(*run->program, *def);
        }
        if (control.isNull()) {
            QCOMPARE(run->errors.size(), 0);
            QVERIFY(form(*def).loaded());
            return;
        }
        QCOMPARE(run->errors.size(), 1);
        QCOMPARE(run->errors[0].number, int(ErrorCode::BadDefinition));
        const QString& message = run->errors[0].message;
        QVERIFY2(message.contains(control), qPrintable(message));
        if (namesTheWindow)
            QVERIFY2(message.contains(QString::fromUtf8(def->name)), qPrintable(message));
        QVERIFY(run->program->ended());
        QVERIFY(!form(*def).loaded());
    }

private:
    static bool run_loaded() { return form(alpha).loaded(); }
};

QTEST_MAIN(Lifecycle)
#include "tst_lifecycle.moc"
