// SPDX-License-Identifier: GPL-3.0-or-later
// A long random session, as a child hammering mouse and keyboard would give
// it: clicks anywhere in and around the windows, access keys, Enter, Space,
// Tab, Escape, menus, timer ticks in any order, close requests and fresh
// starts. After every event the program must keep what it promises.
//
// PAPILOU_SOAK_SWITCHES and PAPILOU_SOAK_EVENTS set its length (at least that
// many window switches and events), PAPILOU_SOAK_SEED replays a run.
#include "Module1.h"
#include "game.h"
#include "support/session.h"
#include "support/windows.h"

#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

using runtime::CommandButton;
using runtime::Form;
using runtime::Label;
using runtime::PictureBox;
using runtime::Timer;

long long setting(const char* name, long long fallback) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// Resident memory of this process, bytes.
long long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

QString nameOf(const Form& form) {
    return QString::fromStdString(form.name());
}

bool isGame(const QString& window) {
    return window == QLatin1String("formacceuil") || window == QLatin1String("formpetite");
}

// Zone number of a widget that is a zone of the tongue, else 0.
int zoneOf(const QWidget* w) {
    if (!w || !w->objectName().startsWith(QLatin1String("Label")) || !w->parentWidget() ||
        !w->parentWidget()->parentWidget() ||
        w->parentWidget()->parentWidget()->objectName() != QLatin1String("pctlangue"))
        return 0;
    return w->objectName().mid(5).toInt();
}

// What the program has shown since the game window's load, as the test
// follows it from the clicks that reached a zone.
struct Expected {
    QString window;          // the loaded window when the model was last reset
    bool prompt = true;      // lbllclick shown
    std::optional<bool> hit; // the last answer: a hit or a miss
    // The keyboard's point on the tongue: from its start, where the last
    // click on the tongue was.
    QPoint point = {game::sugarStart.x, game::sugarStart.y};
};

class Soak : public QObject {
    Q_OBJECT

    quint32 seed = 0;
    QRandomGenerator random;
    std::unique_ptr<support::Session> session;
    std::deque<QString> recent; // the last events, for the report
    long long events = 0;
    long long switches = 0;
    long long starts = 0;
    Expected expected;

    int below(int n) { return int(random.bounded(quint32(n))); }

    void startProgram() {
        session.reset();
        session = std::make_unique<support::Session>();
        ++starts;
        expected = Expected{nameOf(session->form()), true, std::nullopt};
    }

    // The loaded windows by name, as the runtime has them.
    QStringList loadedWindows() const {
        QStringList names;
        for (const QString& name : support::programWindows)
            if (session->form(name).loaded())
                names << name;
        return names;
    }

    // What broke, at which event, and the events before it.
    QString describe(const QString& what, const QString& problem) const {
        QString text = QStringLiteral("%1\nseed %2, event %3: %4; the events before it, "
                                      "oldest first:")
                           .arg(problem)
                           .arg(seed)
                           .arg(events)
                           .arg(what);
        for (const QString& e : recent)
            text += QStringLiteral("\n  ") + e;
        return text;
    }

    // --- The events --------------------------------------------------

    // A point of the window, or a little outside it.
    QPoint anywhere(QWidget* w) {
        return {below(w->width() + 40) - 20, below(w->height() + 40) - 20};
    }
    QPoint onTheTongue(QWidget* w) {
        QWidget* box = w->findChild<QWidget*>(QStringLiteral("pctlangue"));
        const QPoint inside(below(box->width()), below(box->height()));
        return box->mapTo(w, inside);
    }
    QPoint onAControl(QWidget* w) {
        QList<QWidget*> all;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (!c->isWindow() && c->isVisibleTo(w))
                all << c;
        QWidget* c = all.at(below(int(all.size())));
        return c->mapTo(w, c->rect().center());
    }

    // A click reached that zone (none: 0) of a game window.
    void answered(const QString& window, int zone) {
        if (zone <= 0)
            return;
        const bool keepsPrompt = zone == 17 && window == QLatin1String("formacceuil");
        if (!keepsPrompt)
            expected.prompt = false;
        expected.hit = zone >= 13;
    }

    QString click(QWidget* w, QPoint at) {
        // Qt's test clicks take the null point for the window's middle.
        if (at.isNull())
            at.setX(1);
        // The widget that Qt gives the click to: a zone, or something else.
        QWidget* target = w->childAt(at);
        const int zone = zoneOf(target);
        // The click may unload the window.
        const QString window = w->objectName();
        QWidget* tongue =
            isGame(window) ? support::clientOf(w, QStringLiteral("pctlangue")) : nullptr;
        const QPoint onTongue = tongue ? tongue->mapFrom(w, at) : QPoint();
        const bool moves =
            tongue && (target == tongue || (target && target->parentWidget() == tongue));
        support::clickAt(w, at);
        if (isGame(window)) {
            if (moves)
                expected.point = onTongue;
            answered(window, zone);
        }
        return QStringLiteral("click at (%1, %2) in %3, zone %4")
            .arg(at.x())
            .arg(at.y())
            .arg(window)
            .arg(zone);
    }

    QString key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m, const QString& name) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup->windowHandle() : w->windowHandle(), k, m);
        return name + (popup ? QStringLiteral(" in a menu") : QString());
    }

    // Space on the tongue drops the sugar at the keyboard's point: the soak
    // sends no arrow to the tongue, so the point is at its start or at the
    // last click on the tongue.
    QString space(QWidget* w) {
        const QWidget* focus = QApplication::focusWidget();
        const QString window = w->objectName();
        int zone = 0;
        if (!QApplication::activePopupWidget() && focus && focus->window() == w &&
            focus->objectName() == QLatin1String("pctlangue") && isGame(window)) {
            const QWidget* client = support::clientOf(w, QStringLiteral("pctlangue"));
            zone = zoneOf(w->childAt(client->mapTo(w, expected.point)));
        }
        const QString what = key(w, Qt::Key_Space, {}, QStringLiteral("Space"));
        answered(window, zone);
        return what + QStringLiteral(", zone %1").arg(zone);
    }

    QString letter(QWidget* w, char c, Qt::KeyboardModifiers m) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup->windowHandle() : w->windowHandle(), c, m);
        return QStringLiteral("%1%2%3")
            .arg(m == Qt::AltModifier ? "Alt+" : "")
            .arg(c)
            .arg(popup ? QStringLiteral(" in a menu") : QString());
    }

    // One event, chosen at random; its description.
    QString fire() {
        QWidget* w = session->window();
        const int roll = below(1000);
        if (roll < 280)
            return QStringLiteral("ticks of %1 ms").arg(tick());
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // An open menu takes the input: a click in it, its keys.
            if (roll < 500) {
                const QPoint at(below(popup->width()), below(popup->height()));
                QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                return QStringLiteral("click at (%1, %2) in a menu").arg(at.x()).arg(at.y());
            }
            static const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Down, Qt::Key_Up,
                                           Qt::Key_Return, Qt::Key_Left, Qt::Key_Right};
            if (roll < 800)
                return key(w, keys[below(int(std::size(keys)))], {}, QStringLiteral("a key"));
            return letter(w, "qpax" [below(4)], {});
        }
        if (roll < 560 && isGame(w->objectName()))
            return click(w, onTheTongue(w));
        if (roll < 700)
            return click(w, anywhere(w));
        if (roll < 780)
            return click(w, onAControl(w));
        if (roll < 830)
            return key(w, Qt::Key_Return, {}, QStringLiteral("Enter"));
        if (roll < 850)
            return space(w);
        if (roll < 870)
            return key(w, Qt::Key_Tab, {}, QStringLiteral("Tab"));
        if (roll < 890)
            return key(w, Qt::Key_Escape, {}, QStringLiteral("Escape"));
        if (roll < 960) // the access keys of the buttons and menus, and one that is none
            return letter(w, "acfqp?ax"[below(8)], Qt::AltModifier);
        if (roll < 995) {
            if (!isGame(w->objectName()))
                return letter(w, "acfqp?ax"[below(8)], Qt::AltModifier);
            const char item = below(2) ? 'p' : 'a';
            support::typeMenuItem(w, '?', item);
            return QStringLiteral("menu ?, item %1").arg(item);
        }
        if (roll < 998) {
            const QString window = w->objectName();
            w->close();
            return QStringLiteral("close request to %1").arg(window);
        }
        if (!isGame(w->objectName()))
            return QStringLiteral("ticks of %1 ms").arg(tick());
        support::typeMenuItem(w, 'f', 'q');
        return QStringLiteral("Quitter");
    }

    // While a menu is open its window is not the active one: nothing to
    // wait for but the events already queued. A menu closed, the window gets
    // the focus back, as a window manager gives it (the test platform does
    // not).
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QApplication::activePopupWidget())
            return;
        if (QWidget* w = session->window(); w && !w->windowHandle()->isActive())
            w->windowHandle()->requestActivate();
        session->settle();
    }

    // Time passes: any amount, the blink's own steps included.
    int tick() {
        static const int steps[] = {1, 5, 25, 49, 50, 50, 51, 99, 100, 100, 101, 150, 350};
        const int ms = below(3) ? steps[below(int(std::size(steps)))] : 1 + below(400);
        session->advance(ms);
        return ms;
    }

    // --- What the program promises -----------------------------------

    QString broken() {
        runtime::Program& program = session->program();
        if (!session->errors.isEmpty())
            return QStringLiteral("runtime error: ") + session->errors.join("; ");
        const QStringList loaded = loadedWindows();
        if (runtime::testing::loadedCount(program) != 1 || loaded.size() != 1)
            return QStringLiteral("%1 windows loaded: %2")
                .arg(runtime::testing::loadedCount(program))
                .arg(loaded.join(", "));
        Form& form = session->form(loaded.front());
        if (!form.shown())
            return QStringLiteral("%1 is loaded but not shown").arg(nameOf(form));
        const QList<QWidget*> onScreen = support::shownProgramWindows();
        if (onScreen.size() != 1 || onScreen.front()->objectName() != loaded.front())
            return QStringLiteral("%1 windows on the screen").arg(onScreen.size());
        const int compteur = Module1::compteur;
        if (compteur < 0 || compteur > 4)
            return QStringLiteral("compteur is %1").arg(compteur);
        if (expected.window != nameOf(form))
            expected = Expected{nameOf(form), true, std::nullopt};
        if (!isGame(nameOf(form)))
            return {};

        const bool happy = form.control<PictureBox>("pctcontent").visible();
        const bool unhappy = form.control<PictureBox>("pctpascontent").visible();
        if (happy && unhappy)
            return QStringLiteral("both faces shown");
        if (expected.hit && (happy != *expected.hit || unhappy == *expected.hit))
            return QStringLiteral("the faces do not answer the last %1")
                .arg(*expected.hit ? "hit" : "miss");
        const QString blink = blinkState(form, compteur);
        if (blink.isEmpty())
            return QStringLiteral("the blink in no state: Picture2 %1, Timer1 %2, Timer2 %3, "
                                  "compteur %4")
                .arg(form.control<PictureBox>("Picture2").visible())
                .arg(form.control<Timer>("Timer1").enabled())
                .arg(form.control<Timer>("Timer2").enabled())
                .arg(compteur);
        if (form.control<Label>("lbllclick").visible() != expected.prompt)
            return QStringLiteral("the prompt is %1 after %2")
                .arg(expected.prompt ? "hidden" : "shown",
                     expected.prompt ? "hits on Label17 only" : "a click on another zone");
        return {};
    }

    // Idle, Shown k, Gap k or Early k; empty for anything else.
    static QString blinkState(Form& form, int k) {
        const bool shown = form.control<PictureBox>("Picture2").visible();
        const bool t1 = form.control<Timer>("Timer1").enabled();
        const bool t2 = form.control<Timer>("Timer2").enabled();
        if (!shown && !t1 && !t2 && k == 0)
            return QStringLiteral("Idle");
        if (shown && t1 && !t2 && k >= 0 && k <= 3)
            return QStringLiteral("Shown %1").arg(k);
        if (!shown && !t1 && t2 && k >= 1 && k <= 3)
            return QStringLiteral("Gap %1").arg(k);
        if (shown && t1 && t2 && k >= 1 && k <= 3)
            return QStringLiteral("Early %1").arg(k);
        return {};
    }

private slots:
    void cleanup() { session.reset(); }

    void theProgramKeepsItsPromisesThroughALongSession() {
        const long long wantSwitches = setting("PAPILOU_SOAK_SWITCHES", 10000);
        const long long wantEvents = setting("PAPILOU_SOAK_EVENTS", 100000);
        seed = quint32(setting("PAPILOU_SOAK_SEED", QRandomGenerator::system()->generate()));
        random.seed(seed);
        std::printf("soak: seed %u (PAPILOU_SOAK_SEED=%u replays it)\n", seed, seed);
        std::fflush(stdout);

        startProgram();
        QString problem = broken();
        QVERIFY2(problem.isEmpty(), qPrintable(describe("the start", problem)));
        // The heap and Qt's caches settle over the first tenth of a session
        // (a new window's native resources, fonts, pictures): what grows
        // after that is what a long session would keep on growing.
        const long long warmUp = wantEvents / 10;
        long long memoryAfterWarmUp = -1;
        QString window = nameOf(session->form());
        while (events < wantEvents || switches < wantSwitches) {
            ++events;
            const QString what = fire();
            settle();
            if (session->program().ended()) {
                QVERIFY2(session->errors.isEmpty() && session->program().exitStatus() == 0,
                         qPrintable(describe(what, QStringLiteral("ended with status %1 %2")
                                                       .arg(session->program().exitStatus())
                                                       .arg(session->errors.join("; ")))));
                startProgram();
                window = nameOf(session->form());
            } else {
                problem = broken();
                QVERIFY2(problem.isEmpty(), qPrintable(describe(what, problem)));
                const QString now = nameOf(session->form());
                if (now != window)
                    ++switches;
                window = now;
            }
            recent.push_back(what);
            if (recent.size() > 12)
                recent.pop_front();
            if (events == warmUp)
                memoryAfterWarmUp = residentBytes();
        }
        const long long memoryAtEnd = residentBytes();
        std::printf("soak: %lld events, %lld switches, %lld starts; resident memory %.1f MiB "
                    "after %lld events, %.1f MiB at the end\n",
                    events, switches, starts, memoryAfterWarmUp / 1048576.0, warmUp,
                    memoryAtEnd / 1048576.0);
#ifndef PAPILOU_SANITIZED
        // Under the sanitizers freed memory is held back on purpose.
        QVERIFY2(memoryAtEnd - memoryAfterWarmUp <= 2 * 1048576,
                 qPrintable(QStringLiteral("seed %1: resident memory grew by %2 KiB")
                                .arg(seed)
                                .arg((memoryAtEnd - memoryAfterWarmUp) / 1024)));
#endif
    }
};

} // namespace

QTEST_MAIN(Soak)
#include "tst_session.moc"
