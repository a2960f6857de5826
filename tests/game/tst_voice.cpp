// SPDX-License-Identifier: GPL-3.0-or-later
// The voice, with what it is given recorded in place of the speech server:
// what each of the four windows says aloud, in order, as it opens, at each
// answer by mouse and keyboard, when the pointer rests on a button or a menu
// entry and when the keyboard gives one the focus, and when the window is
// left; nothing at all while the desktop's screen reader is on, which hears
// the same as without the voice; and the voice stopped, and silent from then
// on, when the screen reader is turned on in the middle of a sentence.
#include "game.h"
#include "runtime/testing.h"
#include "support/accessibility.h"
#include "support/heldkeys.h"
#include "support/keys.h"
#include "support/session.h"
#include "support/tongue.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using support::missSentence;
using support::promptSentence;
using support::Session;

namespace {

// What the voice was given, one entry each: a sentence, or "(stop)".
const QString stopped = QStringLiteral("(stop)");

struct Heard {
    QStringList voice;
    QStringList screenReader;
};

const QString inLabel15 = QStringLiteral("1125,2565"); // the tip
const QString inLabel1 = QStringLiteral("2000,1000");  // the right side

// Where the pointer goes, in window pixels: the middle of a control, of a
// menu bar title (by its menu's name) or of an entry of the open menu.
QPoint pointOf(QWidget* window, const QString& what) {
    const QStringList words = what.split(' ');
    if (words.at(0) == QLatin1String("title")) {
        auto* bar = window->findChild<QMenuBar*>();
        for (QAction* title : bar->actions())
            if (title->objectName() == words.at(1))
                return bar->mapTo(window, bar->actionGeometry(title).center());
        return {-1, -1};
    }
    return support::middleOf(window, what);
}

QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// What the event loop runs before the child's next move: the calls queued
// by the last, and those they queue (the window's opening words, then the
// voice's sentence).
void idle() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// One step of the user's: "x,y", a click at that twip point of the tongue;
// "N ms", the clock advanced; "held Space N", Space held for N repeats, read
// as a busy machine reads them; "point at X" (a control, or "title mnuhelp"),
// the pointer moved onto it; "point at entry X", onto an entry of the open
// menu; "click title X", a click on a menu bar title; "point away", the
// pointer to a corner of the window; "screen reader on" or "off", the
// desktop's setting; anything else, keys typed.
void play(Session& s, const QStringList& steps) {
    for (const QString& step : steps) {
        QWidget* w = s.window();
        QVERIFY2(w, qPrintable(step));
        if (step.endsWith(" ms")) {
            s.advance(step.chopped(3).toInt());
        } else if (step.startsWith("held ")) {
            support::holdKey(w, Qt::Key_Space, step.section(' ', 2, 2).toInt(),
                             support::Repeats::UnflaggedUntimed);
        } else if (step.startsWith("screen reader ")) {
            runtime::testing::turnScreenReader(s.program(), step.endsWith("on"));
        } else if (step.startsWith("point at entry ")) {
            QMenu* menu = openMenu();
            QVERIFY2(menu, qPrintable(step));
            QAction* entry = nullptr;
            for (QAction* a : menu->actions())
                if (a->objectName() == step.mid(15))
                    entry = a;
            QVERIFY2(entry, qPrintable(step));
            QTest::mouseMove(menu->windowHandle(), menu->actionGeometry(entry).center());
        } else if (step.startsWith("point at ")) {
            // Into the window first, as the pointer comes from outside it: Qt
            // tells a widget that the pointer is over it from the second
            // move in the window on.
            if (!w->underMouse())
                QTest::mouseMove(w->windowHandle(), QPoint(1, w->height() - 2));
            QTest::mouseMove(w->windowHandle(), pointOf(w, step.mid(9)));
        } else if (step == QLatin1String("point away")) {
            QTest::mouseMove(w->windowHandle(), QPoint(1, w->height() - 2));
        } else if (step.startsWith("click title ")) {
            support::clickAt(w, pointOf(w, "title " + step.mid(12)));
        } else if (step.contains(',')) {
            const QStringList xy = step.split(',');
            s.clickTongue(xy.at(0).toInt(), xy.at(1).toInt());
        } else {
            QVERIFY2(support::typeKeys(w, step), qPrintable(step));
        }
        s.settle();
        idle();
    }
}

// The steps played in a fresh run, from its first window: what the voice was
// given, with the voice on or off, and what the screen reader heard, until
// the last step (the end of the run stops the voice too).
Heard heardIn(const QString& window, const QStringList& steps, bool voice, bool screenReader) {
    support::AccessibilityRecorder recorder;
    QStringList given;
    Session s(window, std::nullopt, [&](runtime::Program& program) {
        if (!voice)
            return;
        runtime::testing::speakAloud(
            program,
            [&](const std::string& said) { given << QString::fromStdString(said).simplified(); },
            [&] { given << stopped; });
        runtime::testing::turnScreenReader(program, screenReader);
    });
    if (!s.window() || !QTest::qWaitForWindowActive(s.window()))
        return {{"(no window)"}, {}};
    idle();
    play(s, steps);
    if (!s.errors.isEmpty())
        return {s.errors, {}};
    return {given, recorder.announcements()};
}

// What the eye reads as a window opens: its title, then its texts from the
// top down; the help window's heading, "AIDE", says its title again and is
// said once.
QString opening(const QString& window) {
    static const QHash<QString, QStringList> read = {
        {"formacceuil", {"lbllclick"}},
        {"formpetite", {"lbllclick"}},
        {"Formhelp", {"Label2", "Label3"}},
        {"formpropos", {"Label1", "Label2", "Label3", "Label4"}},
    };
    QString said = support::titleOf(window);
    for (const QString& label : read.value(window))
        said += (said.endsWith('.') || said.endsWith('!') ? " " : ". ") +
                support::textOf(window, label);
    return said.simplified();
}

// A hit, its lesson with it.
const QString hitHeard = support::hitHeard.simplified();
QString missHeard(const char* where) {
    return (missSentence + " " + QString::fromUtf8(game::missWhere).arg(QString::fromUtf8(where)))
        .simplified();
}

} // namespace

class VoiceTest : public QObject {
    Q_OBJECT

private slots:
    void whatTheVoiceSays_data();
    void whatTheVoiceSays();
    void theScreenReaderTurnedOnStopsTheVoice();
};

void VoiceTest::whatTheVoiceSays_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");
    const QString acc = opening("formacceuil");
    const QString petite = opening("formpetite");
    const QString help = opening("Formhelp");
    const QString about = opening("formpropos");
    for (const char* w : {"formacceuil", "formpetite"}) {
        const QString tag = QString::fromUtf8(w) + ": ";
        const QString open = opening(w);
        const QString tab = support::toTheTongue(w);
        QTest::addRow("%s", qPrintable(tag + "opening")) << w << QStringList{} << QStringList{open};
        QTest::addRow("%s", qPrintable(tag + "a hit"))
            << w << QStringList{inLabel15} << QStringList{open, hitHeard};
        QTest::addRow("%s", qPrintable(tag + "a miss"))
            << w << QStringList{inLabel1} << QStringList{open, missHeard("sur le côté droit")};
        QTest::addRow("%s", qPrintable(tag + "a miss, then a hit in the blink's gap"))
            << w << QStringList{inLabel1, "400 ms", inLabel15}
            << QStringList{open, missHeard("sur le côté droit"), hitHeard};
        // The regions the point crosses and the edge are for the ear alone:
        // a child who hears the voice sees the cross.
        QTest::addRow("%s", qPrintable(tag + "by the keyboard, to the tip and to the edge"))
            << w << QStringList{tab, "Down*14", "Space", "400 ms", "Down*20", "Up*10", "Space"}
            << QStringList{open, hitHeard, missHeard("près du bout de la langue")};
        // F1 on the tongue: what it shows and the keys, aloud too.
        QTest::addRow("%s", qPrintable(tag + "F1 on the tongue"))
            << w << QStringList{tab, "F1"} << QStringList{open, support::tongueSummary};
        // Held, one answer, said once: nothing cuts the voice's own.
        QTest::addRow("%s", qPrintable(tag + "Space held"))
            << w << QStringList{tab, "held Space 20", "500 ms"}
            << QStringList{open, missHeard("sur le milieu de la langue")};
        // The pointer resting on a button: its name once it has rested; not
        // if it moves on before, nor again while it stays.
        const bool solution = QString(w) == "formacceuil";
        const QString button = solution ? "cmd2" : "cmd1";
        QTest::addRow("%s", qPrintable(tag + "the pointer rests on a button"))
            << w << QStringList{"point at " + button, "300 ms", "point away", "400 ms",
                                "point at " + button, "400 ms", "1000 ms"}
            << QStringList{open, solution ? "Cacher la solution" : "Afficher la solution"};
        // Where the hidden button would be, nothing.
        if (solution)
            QTest::addRow("%s", qPrintable(tag + "the pointer where a hidden button is"))
                << w << QStringList{"point at cmd1", "400 ms"} << QStringList{open};
        QTest::addRow("%s", qPrintable(tag + "the pointer rests on a menu title, then an entry"))
            << w
            << QStringList{"point at title mnuhelp", "400 ms", "click title mnuhelp",
                           "point at entry mnuaide", "400 ms"}
            << QStringList{open, QString::fromUtf8(game::helpMenuName), "Aide"};
        // The keyboard: at once, the title and the entry it opens on in one.
        QTest::addRow("%s", qPrintable(tag + "the menus by the keyboard"))
            << w << QStringList{"Alt+F"} << QStringList{open, "Fichier. Quitter"};
    }
    QTest::newRow("formpetite: F1 on its button, nothing")
        << "formpetite" << QStringList{"F1"} << QStringList{opening("formpetite")};
    QTest::newRow("formacceuil: the focus from the keyboard")
        << "formacceuil" << QStringList{"Tab", "Tab", "Backtab"}
        << QStringList{acc, "Cacher la solution"};
    // The focus the window gives cmd1 as it opens is its title's moment.
    QTest::newRow("formpetite: the focus from the keyboard")
        << "formpetite" << QStringList{"Tab", "Backtab"}
        << QStringList{petite, "Afficher la solution"};
    // Leaving: the window's own sentence stops, then the next one opens.
    QTest::newRow("formacceuil: leaving for the main window")
        << "formacceuil" << QStringList{"Alt+C"} << QStringList{acc, stopped, petite};
    QTest::newRow("formpetite: leaving for the solution window, mid-answer")
        << "formpetite" << QStringList{inLabel1, "Alt+A"}
        << QStringList{petite, missHeard("sur le côté droit"), stopped, acc};
    QTest::newRow("Formhelp: opening") << "Formhelp" << QStringList{} << QStringList{help};
    QTest::newRow("Formhelp: the pointer on its button")
        << "Formhelp" << QStringList{"point at Command1", "400 ms"}
        << QStringList{help, QString::fromUtf8("Précédent")};
    QTest::newRow("Formhelp: leaving")
        << "Formhelp" << QStringList{"Enter"} << QStringList{help, stopped, petite};
    QTest::newRow("formpropos: opening") << "formpropos" << QStringList{} << QStringList{about};
    QTest::newRow("formpropos: leaving")
        << "formpropos" << QStringList{"Space"} << QStringList{about, stopped, petite};
    QTest::newRow("formacceuil: to the help window by the menus")
        << "formacceuil" << QStringList{"Alt+Question", "Down", "Enter"}
        << QStringList{acc, QString::fromUtf8(game::helpMenuName) + ". A propos", "Aide", stopped,
                       help};
}

// In order, each once; and the screen reader, with the voice on, hears what
// it hears without it.
void VoiceTest::whatTheVoiceSays() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    const Heard on = heardIn(window, steps, true, false);
    QCOMPARE(on.voice.join(" | "), said.join(" | "));
    const Heard off = heardIn(window, steps, false, false);
    QCOMPARE(on.screenReader, off.screenReader);
    // Beside a screen reader, nothing at all, and it hears the same.
    const Heard beside = heardIn(window, steps, true, true);
    QCOMPARE(beside.voice, QStringList());
    QCOMPARE(beside.screenReader, off.screenReader);
}

// In the middle of the help text: the voice stops, and says nothing while
// the screen reader is on, however the child plays; turned off, it speaks
// again at the next thing to say.
void VoiceTest::theScreenReaderTurnedOnStopsTheVoice() {
    const Heard heard = heardIn("Formhelp",
                                {"screen reader on", "point at Command1", "400 ms", "Enter",
                                 inLabel15, "400 ms", "screen reader off", inLabel1},
                                true, false);
    QCOMPARE(heard.voice,
             (QStringList{opening("Formhelp"), stopped, missHeard("sur le côté droit")}));
}

QTEST_MAIN(VoiceTest)
#include "tst_voice.moc"
