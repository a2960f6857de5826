// SPDX-License-Identifier: GPL-3.0-or-later
// A window's life as runtime/src/windows.h tells it: one row a transition of
// its table, each seen as the program sees the window (loaded, shown) and as
// the screen does (on it or not, drawn, made active, destroyed, what it says
// as it opens).
#include "fixture.h"
#include "support/accessibility.h"

#include <QPointer>
#include <QtTest>

using namespace runtime;
using fixture::act;
using fixture::script;

namespace {

std::vector<Binding> bindingsOf(const char* window) {
    const QString w = QString::fromUtf8(window);
    return {{window, Event::Load, act(w + ".Load")}, {"tick", Event::Timer, act(w + ".tick")}};
}

// A window with a timer, whose ticks run the handlers of the rows, and a
// button; alpha says a few words as it opens.
WindowDef windowNamed(const char* name, const char* saidOnOpening) {
    return WindowDef{
        .name = name,
        .title = name,
        .clientWidth = 3000,
        .clientHeight = 1500,
        .left = 1500,
        .top = 1500,
        .controls =
            {
                {.name = "go",
                 .kind = Kind::CommandButton,
                 .rect = {150, 150, 1200, 450},
                 .text = "&Go",
                 .tabIndex = 0},
                {.name = "tick", .kind = Kind::Timer, .enabled = false, .interval = 10},
            },
        .saidOnOpening = saidOnOpening,
        .bindings = [name] { return bindingsOf(name); },
    };
}

const WindowDef alpha = windowNamed("alpha", "Alpha s'ouvre.");
const WindowDef beta = windowNamed("beta", nullptr);

Form& form(const WindowDef& def) {
    return runtime::Program::current().form(def);
}

bool onScreen(const QPointer<QWidget>& window) {
    return window && window->isVisible();
}

// Counts the events of one kind that an object gets.
class Counter : public QObject {
public:
    Counter(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Keeps the window system's Expose events from the window of that title, as
// a desktop that nobody sees sends none.
class NoExpose : public QObject {
public:
    explicit NoExpose(const QString& title) : title_(title) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        return window && event->type() == QEvent::Expose && window->title() == title_;
    }

private:
    QString title_;
};

// The window of that name, shown or not.
QWidget* windowOf(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// The rows, in the order of the table's transitions.
enum class Row {
    Load,
    ShowHidden,
    DrawnByItsExpose,
    DrawnWithoutAnExpose,
    HideInAHandler,
    HideOutsideAHandler,
    HiddenAndShownInOneHandler,
    ShownAgainWhileStillOnTheScreen,
    ShownAgainWhileShown,
    UnloadHidden,
    UnloadInAHandler,
    ErrorWhileAWindowIsShowing,
    EndWhileAWindowIsShowing,
    OpeningWordsAtEachShowing,
};

} // namespace

Q_DECLARE_METATYPE(Row)

class Transitions : public QObject {
    Q_OBJECT

    std::unique_ptr<support::AccessibilityRecorder> recorder;
    std::unique_ptr<fixture::Run> run;

    // Starts the program on alpha, whose Load handler shows it, and waits
    // until it is drawn and active.
    QWidget* startOnAlpha() {
        script()["alpha.Load"] = [] { form(alpha).show(); };
        runtime::testing::start(*run->program, alpha);
        QWidget* a = fixture::shown("alpha");
        if (a && !QTest::qWaitForWindowActive(a))
            return nullptr;
        return a;
    }

    // Runs a handler that does what the row says: alpha's timer ticks once,
    // outside any other handler, before the window system is heard again.
    void inAHandler(std::function<void()> does) {
        script()["alpha.tick"] = [does] {
            form(alpha).control<Timer>("tick").setEnabled(false);
            does();
        };
        form(alpha).control<Timer>("tick").setEnabled(true);
        run->clock->advance(10);
    }

    // Alpha hidden and beta shown in one handler, as a switch does; beta is
    // on the screen, not yet drawn.
    QWidget* switchToBeta() {
        inAHandler([] {
            form(alpha).hide();
            form(beta).show();
        });
        return support::shownWindow("beta");
    }

private slots:
    void init() {
        recorder = std::make_unique<support::AccessibilityRecorder>();
        run = std::make_unique<fixture::Run>();
    }
    void cleanup() {
        run.reset();
        recorder.reset();
    }

    void aWindowGoesFromStateToState_data() {
        QTest::addColumn<Row>("row");
        QTest::newRow("load: -> Hidden") << Row::Load;
        QTest::newRow("show: Hidden -> Showing") << Row::ShowHidden;
        QTest::newRow("drawn: Showing -> Shown by its Expose, the switch settled")
            << Row::DrawnByItsExpose;
        QTest::newRow("drawn: Showing -> Shown 100 ms after it was shown, with no Expose")
            << Row::DrawnWithoutAnExpose;
        QTest::newRow("hide: Shown -> HiddenOnScreen in a handler, Hidden once it settles")
            << Row::HideInAHandler;
        QTest::newRow("hide: Shown -> Hidden outside a handler") << Row::HideOutsideAHandler;
        QTest::newRow("show: HiddenOnScreen -> Shown, hidden and shown in one handler")
            << Row::HiddenAndShownInOneHandler;
        QTest::newRow("show: HiddenOnScreen -> Shown, shown again while still on the screen")
            << Row::ShownAgainWhileStillOnTheScreen;
        QTest::newRow("show: Shown -> Shown, made active at once") << Row::ShownAgainWhileShown;
        QTest::newRow("unload: Hidden -> Discarded") << Row::UnloadHidden;
        QTest::newRow("unload: Shown -> UnloadedOnScreen in a handler, Discarded once it settles")
            << Row::UnloadInAHandler;
        QTest::newRow("now: an error while a window is Showing") << Row::ErrorWhileAWindowIsShowing;
        QTest::newRow("now: the end while a window is Showing") << Row::EndWhileAWindowIsShowing;
        QTest::newRow("show: Hidden -> Showing again, its opening words said again")
            << Row::OpeningWordsAtEachShowing;
    }
    void aWindowGoesFromStateToState() {
        QFETCH(Row, row);
        const QPointer<QWidget> a = startOnAlpha();
        QVERIFY(a);
        switch (row) {
        case Row::Load:
            inAHandler([] { form(beta).load(); });
            QVERIFY(form(beta).loaded());
            QVERIFY(!form(beta).shown());
            QVERIFY(windowOf("beta"));
            QVERIFY(!support::shownWindow("beta"));
            QVERIFY(onScreen(a));
            break;
        case Row::ShowHidden: {
            const QPointer<QWidget> b = switchToBeta();
            QVERIFY(b);
            QVERIFY(form(beta).shown());
            QVERIFY(!b->windowHandle()->isExposed());
            // The old window stays until the new one is drawn.
            QVERIFY(!form(alpha).shown());
            QVERIFY(onScreen(a));
            break;
        }
        case Row::DrawnByItsExpose: {
            const QPointer<QWidget> b = switchToBeta();
            QVERIFY(b);
            QVERIFY(QTest::qWaitForWindowExposed(b));
            // Told once its Expose is handled, by the calls queued meanwhile:
            // long before 100 ms have passed.
            QCoreApplication::processEvents();
            QVERIFY2(!onScreen(a), "the switch waited for the 100 ms after the showing");
            QVERIFY(form(alpha).loaded());
            QTRY_VERIFY(b->isActiveWindow());
            break;
        }
        case Row::DrawnWithoutAnExpose: {
            const NoExpose none(QStringLiteral("beta"));
            const QPointer<QWidget> b = switchToBeta();
            QVERIFY(b);
            QCoreApplication::processEvents();
            QVERIFY(onScreen(a));
            QTRY_VERIFY(!onScreen(a));
            QVERIFY(form(beta).shown());
            QTRY_VERIFY(b->isActiveWindow());
            break;
        }
        case Row::HideInAHandler: {
            bool onScreenInside = false;
            inAHandler([&] {
                form(alpha).hide();
                onScreenInside = onScreen(a) && !form(alpha).shown();
            });
            QVERIFY(onScreenInside);
            // No window to wait for: it leaves the screen as the handler ends.
            QVERIFY(!onScreen(a));
            QVERIFY(form(alpha).loaded());
            QVERIFY(!form(alpha).shown());
            break;
        }
        case Row::HideOutsideAHandler:
            form(alpha).hide();
            QVERIFY(!onScreen(a));
            QVERIFY(!form(alpha).shown());
            QVERIFY(form(alpha).loaded());
            break;
        case Row::HiddenAndShownInOneHandler: {
            const Counter hides(a, QEvent::Hide);
            inAHandler([] {
                form(alpha).hide();
                form(alpha).show();
            });
            QCoreApplication::processEvents();
            QVERIFY(form(alpha).shown());
            QVERIFY(onScreen(a));
            QCOMPARE(hides.count, 0);
            break;
        }
        case Row::ShownAgainWhileStillOnTheScreen: {
            // Beta is not drawn: alpha is still on the screen when the next
            // handler shows it again.
            const NoExpose none(QStringLiteral("beta"));
            const QPointer<QWidget> b = switchToBeta();
            QVERIFY(b);
            QVERIFY(onScreen(a));
            const Counter hides(a, QEvent::Hide);
            inAHandler([] { form(alpha).show(); });
            QVERIFY(form(alpha).shown());
            // Beta hidden in its turn, no window is Showing: the switch
            // settles, and leaves alpha there.
            inAHandler([] { form(beta).hide(); });
            QVERIFY(!onScreen(b));
            QVERIFY(onScreen(a));
            QCOMPARE(hides.count, 0);
            break;
        }
        case Row::ShownAgainWhileShown: {
            form(beta).show();
            const QPointer<QWidget> b = fixture::shown("beta");
            QVERIFY(b);
            QVERIFY(QTest::qWaitForWindowActive(b));
            inAHandler([] { form(alpha).show(); });
            QTRY_VERIFY(a->isActiveWindow());
            QVERIFY(onScreen(b));
            break;
        }
        case Row::UnloadHidden: {
            form(beta).load();
            const QPointer<QWidget> b = windowOf("beta");
            QVERIFY(b);
            inAHandler([] { form(beta).unload(); });
            QVERIFY(!form(beta).loaded());
            QTRY_VERIFY(b.isNull());
            QVERIFY(onScreen(a));
            break;
        }
        case Row::UnloadInAHandler: {
            bool onScreenInside = false;
            bool loadedInside = true;
            inAHandler([&] {
                form(alpha).unload();
                form(beta).show();
                onScreenInside = onScreen(a);
                loadedInside = form(alpha).loaded();
            });
            QVERIFY(onScreenInside);
            QVERIFY(!loadedInside);
            const QPointer<QWidget> b = support::shownWindow("beta");
            QVERIFY(b);
            QVERIFY(!b->windowHandle()->isExposed());
            QVERIFY(onScreen(a));
            QVERIFY(QTest::qWaitForWindowExposed(b));
            QTRY_VERIFY(a.isNull());
            QVERIFY(!run->program->ended());
            break;
        }
        case Row::ErrorWhileAWindowIsShowing: {
            bool onScreenWhileTold = true;
            run->whileReporting = [&] { onScreenWhileTold = onScreen(a); };
            inAHandler([] {
                form(alpha).hide();
                form(beta).show();
                form(beta).control<Label>("nothing");
            });
            QCOMPARE(run->errors.size(), 1);
            QVERIFY2(!onScreenWhileTold,
                     "the hidden window was still on the screen under the message");
            QVERIFY(run->program->ended());
            QCOMPARE(run->program->exitStatus(), 1);
            QVERIFY(!onScreen(a));
            QVERIFY(!support::shownWindow("beta"));
            break;
        }
        case Row::EndWhileAWindowIsShowing:
            inAHandler([] {
                form(alpha).hide();
                form(beta).show();
                End();
            });
            QVERIFY(run->program->ended());
            QCOMPARE(run->program->exitStatus(), 0);
            QVERIFY(!onScreen(a));
            QVERIFY(!support::shownWindow("beta"));
            break;
        case Row::OpeningWordsAtEachShowing: {
            const QString words = QStringLiteral("Alpha s'ouvre.");
            QTRY_COMPARE(recorder->announcements(), QStringList{words});
            // To beta and back: alpha hidden, then shown again.
            const QPointer<QWidget> b = switchToBeta();
            QVERIFY(b);
            QTRY_VERIFY(!onScreen(a));
            QTRY_VERIFY(b->isActiveWindow());
            inAHandler([] {
                form(beta).hide();
                form(alpha).show();
            });
            QTRY_VERIFY(a->isActiveWindow());
            // Said once the events of its activation are handled.
            QCoreApplication::processEvents();
            QCOMPARE(recorder->announcements(), (QStringList{words, words}));
            break;
        }
        }
    }
};

QTEST_MAIN(Transitions)
#include "tst_transitions.moc"
