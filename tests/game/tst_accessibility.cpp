// SPDX-License-Identifier: GPL-3.0-or-later
// The four windows as assistive technology gets them, with Qt's accessibility
// switched on: every control named in French, no control's own name and no
// zone of the tongue in the tree, but the keyboard's sugar point, where its
// cross is; each answer on the tongue announced with its sentence, a hit's
// lesson too; F1 on the tongue; held keys; where the point is on asking; and
// the focus kept on the tongue when an answer hides the face that had it.
#include "Formhelp.h"
#include "formacceuil.h"
#include "formpetite.h"
#include "formpropos.h"
#include "game.h"
#include "support/accessibility.h"
#include "support/cross.h"
#include "support/definitions.h"
#include "support/heldkeys.h"
#include "support/keys.h"
#include "support/marker.h"
#include "support/session.h"
#include "support/tongue.h"
#include "tongueregions.h"

#include <QLabel>
#include <QtTest>

using support::AccessibilityRecorder;
using support::hitHeard;
using support::hitSentence;
using support::missSentence;
using support::promptSentence;
using support::Session;

namespace {

QString roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Window:
        return "window";
    case QAccessible::Client:
        return "client";
    case QAccessible::MenuBar:
        return "menu bar";
    case QAccessible::PopupMenu:
        return "menu";
    case QAccessible::MenuItem:
        return "menu item";
    case QAccessible::Button:
        return "button";
    case QAccessible::Graphic:
        return "picture";
    case QAccessible::StaticText:
        return "text";
    case QAccessible::Notification:
        return "notification";
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

// One object as a screen reader reads it: role, name, description, and
// whether it is hidden or has the focus.
QString describe(const support::AccessibleNode& n) {
    QString line = roleName(n.role) + " \"" + n.name + "\"";
    if (!n.description.isEmpty())
        line += " (" + n.description + ")";
    if (n.state.invisible)
        line += " hidden";
    if (n.state.focused)
        line += " focus";
    return line;
}

const QStringList gameMenus = {
    "menu bar \"\"",
    "menu item \"Fichier\"",
    "menu \"Fichier\" hidden",
    "menu item \"Quitter\" hidden",
    "menu item \"Aide et à propos\"",
    "menu \"Aide et à propos\" hidden",
    "menu item \"A propos\" hidden",
    "menu item \"Aide\" hidden",
};

// The announcer, as a screen reader finds it in the tree once it has said
// its first text: before Qt 6.8, two objects that say the texts in turn,
// the first named after it, the second still hidden; from 6.8 on,
// announcements need no object, and there is none.
QStringList announcer(const QString& first) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(first);
    return {};
#else
    return {"notification \"" + first + "\"", "notification \"\" hidden"};
#endif
}

QString picture(const char* name, const char* description = nullptr) {
    QString line = "picture \"" + QString::fromUtf8(name) + "\"";
    if (description)
        line += " (" + QString::fromUtf8(description) + ")";
    return line;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccessibilityRecorder> recorder;
    void playTheRow();

private slots:
    void init() { recorder = std::make_unique<AccessibilityRecorder>(); }
    void cleanup() { recorder.reset(); }

    void theTreeOfEachWindow_data();
    void theTreeOfEachWindow();
    void eachAnswerIsAnnounced_data();
    void eachAnswerIsAnnounced();
    void whatEachWindowSaysAsItOpens_data();
    void whatEachWindowSaysAsItOpens();
    void theTongueTellsWhereItsPointIsAndTheLastAnswer_data();
    void theTongueTellsWhereItsPointIsAndTheLastAnswer();
    void f1SaysTheSummaryAndTheKeysAgain_data();
    void f1SaysTheSummaryAndTheKeysAgain();
    void heldKeys_data();
    void heldKeys();
    void aFaceHiddenWithTheFocusGivesItToTheTongue_data();
    void aFaceHiddenWithTheFocusGivesItToTheTongue();
    void thePointIsWhereTheCrossIs_data();
    void thePointIsWhereTheCrossIs();
};

void AccessibilityTest::theTreeOfEachWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("objects"); // in tree order, the window first

    // The tongue tells where the sugar point is, first: at its start, in
    // the middle; inside it, the point, hidden until a key shows its cross.
    const QString langue = picture(game::tongueName, "le milieu de la langue");
    const QString sugar = QString::fromUtf8("client \"Sucre\" (le milieu de la langue) hidden");
    const QString solution = picture(game::solutionName);
    const QString happy = picture(game::happyFaceName);
    const QString unhappy = picture(game::unhappyFaceName);
    QTest::newRow("formacceuil")
        << "formacceuil"
        << (QStringList{
                "window \"Découvrez les zones de la langue sensibles au gout sucré !\"",
                "client \"\"",
                "text \"" + promptSentence + "\"",
                "text \"" + hitSentence + "\" hidden",
                "text \"" + missSentence + "\" hidden",
                langue + " focus",
                sugar,
                solution + " hidden",
                "button \"Afficher la solution\" hidden",
                solution,
                "button \"Cacher la solution\"",
                happy + " hidden",
                unhappy + " hidden",
            }
            << gameMenus << announcer(game::tongueIntroduction));
    QTest::newRow("formpetite") << "formpetite"
                                << (QStringList{
                                        "window \"Zones sensibles de la langue !\"",
                                        "client \"\"",
                                        "text \"" + missSentence + "\" hidden",
                                        "text \"" + hitSentence + "\" hidden",
                                        "text \"" + promptSentence + "\"",
                                        unhappy + " hidden",
                                        happy + " hidden",
                                        "button \"Afficher la solution\" focus",
                                        langue,
                                        sugar,
                                        solution + " hidden",
                                    }
                                    << gameMenus << announcer(game::toTheTongue));
    // The help and about windows: their labels say their texts, and the
    // announcer has told them all from the top down, as they are read, once
    // the window was active. "Précedent" is named as it is said. (A
    // window's objects come bottom-most first.)
    const struct {
        const char* window;
        QStringList fromTheTop;
    } texts[] = {{"Formhelp", {"Label1", "Label2", "Label3"}},
                 {"formpropos", {"Label1", "Label2", "Label3", "Label4"}}};
    for (const auto& [name, fromTheTop] : texts) {
        const QString window = QString::fromUtf8(name);
        const runtime::WindowDef& def = support::definitionOf(window);
        QStringList read;
        for (const QString& label : fromTheTop)
            read << support::textOf(window, label);
        QStringList controls;
        for (const runtime::ControlDef& c : def.controls)
            controls.prepend(c.kind == runtime::Kind::Label
                                 ? "text \"" + QString::fromUtf8(c.text) + "\""
                                 : QString::fromUtf8("button \"Précédent\" focus"));
        const QString said =
            def.saidOnOpening ? read.join(' ') + ' ' + def.saidOnOpening : read.join(' ');
        QTest::newRow(name) << window
                            << QStringList{"window \"" + QString::fromUtf8(def.title) + "\"",
                                           "client \"\""} +
                                   controls + announcer(said);
    }
}

// The controls by their French names, in the states the window shows them;
// of the tongue, one picture and nothing inside it.
void AccessibilityTest::theTreeOfEachWindow() {
    QFETCH(QString, window);
    QFETCH(QStringList, objects);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowActive(s.window()));
    const auto described = [&] {
        QStringList all;
        for (const support::AccessibleNode& n : support::accessibleTree(s.window()))
            all << describe(n);
        return all;
    };
    QTRY_COMPARE(described(), objects);
    const QList<support::AccessibleNode> tree = support::accessibleTree(s.window());
    const QStringList own = support::ownNames();
    for (const support::AccessibleNode& n : tree) {
        QVERIFY2(!own.contains(n.name), qPrintable(n.name));
        QVERIFY2(!own.contains(n.description), qPrintable(n.description));
    }
    // Nor did the window's showing tell anything of the zones.
    QWidget* tongue = support::controlOf(s.window(), QStringLiteral("pctlangue"));
    for (const support::AccessibleEvent& e : recorder->events()) {
        auto* w = qobject_cast<QWidget*>(e.object);
        // The help and about windows have no tongue; the message is made
        // whether the check holds or not.
        QVERIFY2(!(e.told && w && tongue && w != tongue && tongue->isAncestorOf(w)),
                 qPrintable(w ? w->objectName() : QString()));
    }
    QCOMPARE(s.errors, QStringList());
}

namespace {

// What a screen reader hears of an answer: the label's sentence, then what
// the eye sees, or where the sugar fell.
QString missHeard(const char* where) {
    return missSentence + " " + QString::fromUtf8(game::missWhere).arg(QString::fromUtf8(where));
}

// "x,y": a click at that twip point of the tongue; "ms": the clock
// advanced; "held Space 20 busy": the key held for that many repeats, which
// come flagged, or as a busy machine reads them through a screen reader's
// bridge; anything else: keys typed.
void play(Session& s, const QStringList& steps) {
    for (const QString& step : steps) {
        if (step.endsWith(" ms")) {
            s.advance(step.chopped(3).toInt());
        } else if (step.startsWith("held ")) {
            const QStringList words = step.split(' ');
            support::holdKey(s.window(), words.at(1) == "Up" ? Qt::Key_Up : Qt::Key_Space,
                             words.at(2).toInt(),
                             words.at(3) == "busy" ? support::Repeats::UnflaggedUntimed
                                                   : support::Repeats::Flagged);
        } else if (step.contains(',')) {
            const QStringList xy = step.split(',');
            s.clickTongue(xy.at(0).toInt(), xy.at(1).toInt());
        } else {
            QVERIFY(support::typeKeys(s.window(), step));
        }
        s.settle();
    }
}

const QString inLabel15 = QStringLiteral("1125,2565"); // (75, 171), the tip
const QString inLabel17 = QStringLiteral("1680,2460"); // (112, 164), the tip
const QString inLabel1 = QStringLiteral("2000,1000");  // (133, 66), the right side
const QString inLabel12 = QStringLiteral("1110,2430"); // (74, 162), near the tip

} // namespace

void AccessibilityTest::eachAnswerIsAnnounced_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    for (const char* w : {"formacceuil", "formpetite"}) {
        const QString tag = QString::fromUtf8(w) + ": ";
        const QString tab = support::toTheTongue(w);
        // The first time the tongue takes the focus: what it shows, and the
        // keys. The solution window opens with it there.
        const QStringList introduced =
            tab.isEmpty() ? QStringList{} : QStringList{game::tongueIntroduction};
        QTest::addRow("%s", qPrintable(tag + "a hit"))
            << w << QStringList{inLabel15} << QStringList{hitHeard};
        QTest::addRow("%s", qPrintable(tag + "a miss"))
            << w << QStringList{inLabel1} << QStringList{missHeard("sur le côté droit")};
        QTest::addRow("%s", qPrintable(tag + "a miss near the tip"))
            << w << QStringList{inLabel12} << QStringList{missHeard("près du bout de la langue")};
        QTest::addRow("%s", qPrintable(tag + "Label17"))
            << w << QStringList{inLabel17} << QStringList{hitHeard};
        QTest::addRow("%s", qPrintable(tag + "a miss, then a hit"))
            << w << QStringList{inLabel1, "400 ms", inLabel15}
            << QStringList{missHeard("sur le côté droit"), hitHeard};
        QTest::addRow("%s", qPrintable(tag + "a hit, a miss in a gap"))
            << w << QStringList{inLabel15, "50 ms", inLabel1}
            << QStringList{hitHeard, missHeard("sur le côté droit")};
        QTest::addRow("%s", qPrintable(tag + "two hits, the second in a gap"))
            << w << QStringList{inLabel15, "50 ms", inLabel15} << QStringList{hitHeard, hitHeard};
        QTest::addRow("%s", qPrintable(tag + "two hits, one after the blinking"))
            << w << QStringList{inLabel15, "400 ms", inLabel15} << QStringList{hitHeard, hitHeard};
        QTest::addRow("%s", qPrintable(tag + "a click during a showing: no answer"))
            << w << QStringList{inLabel15, inLabel1} << QStringList{hitHeard};
        // Down to the tip, heard as the point enters it, then back up to the
        // middle.
        QTest::addRow("%s", qPrintable(tag + "by the keyboard"))
            << w << QStringList{tab, "Down*14 Space", "400 ms", "Up*10 Space"}
            << introduced + QStringList{tongueregions::nearTip,
                                        tongueregions::tip,
                                        hitHeard,
                                        tongueregions::nearTip,
                                        tongueregions::middle,
                                        missHeard("sur le milieu de la langue")};
        QTest::addRow("%s", qPrintable(tag + "Shift+Space, as Space"))
            << w << QStringList{tab, "Down*14 Shift+Space"}
            << introduced + QStringList{tongueregions::nearTip, tongueregions::tip, hitHeard};
        // The edge: the region the point is in, then the edge word, in one.
        QTest::addRow("%s", qPrintable(tag + "left to the edge"))
            << w << QStringList{tab, "Left*15"}
            << introduced + QStringList{tongueregions::leftSide, tongueregions::outside,
                                        "en dehors de la langue, bord de l'image"};
        // The keys go on from where the mouse put the sugar: one step down
        // from Label1's point is still on the right side, unheard.
        QTest::addRow("%s", qPrintable(tag + "a click, then the keys from there"))
            << w << QStringList{tab, inLabel1, "400 ms", "Down Space"}
            << introduced +
                   QStringList{missHeard("sur le côté droit"), missHeard("sur le côté droit")};
        QTest::addRow("%s", qPrintable(tag + "a click near the tip, then down into it"))
            << w << QStringList{tab, inLabel12, "Down*2 Space"}
            << introduced + QStringList{missHeard("près du bout de la langue"), tongueregions::tip,
                                        hitHeard};
    }
    QTest::newRow("formacceuil: the focus on the solution picture")
        << "formacceuil" << QStringList{"Tab", inLabel15} << QStringList{hitHeard};
    QTest::newRow("formpetite: the focus on cmd1")
        << "formpetite" << QStringList{inLabel1} << QStringList{missHeard("sur le côté droit")};
}

// The row's steps played in its window from its opening: what a screen
// reader was told, in order, against the row's.
void AccessibilityTest::playTheRow() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowActive(s.window()));
    QCoreApplication::processEvents();
    recorder->clear();
    play(s, steps);
    QCOMPARE(recorder->announcements().join(" | "), heard.join(" | "));
    QCOMPARE(s.errors, QStringList());
}

// Once for each answer, with its sentence and what the eye sees, whichever
// control has the focus; nothing else is announced but the regions, the
// edge and, once in a run, what the tongue shows.
void AccessibilityTest::eachAnswerIsAnnounced() {
    playTheRow();
}

void AccessibilityTest::whatEachWindowSaysAsItOpens_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    const QString hint = QString::fromUtf8(game::toTheTongue);
    const QString intro = QString::fromUtf8(game::tongueIntroduction);
    QTest::newRow("the start: what the tongue shows, once")
        << "formacceuil" << QStringList{"Tab", "Shift+Backtab", "Tab", "Shift+Backtab"}
        << QStringList{intro};
    QTest::newRow("the main window: the way to the tongue, each time it opens")
        << "formacceuil" << QStringList{"Alt+C", "Alt+A", "Alt+C"}
        << QStringList{intro, hint, hint};
    QTest::newRow("the main window, the tongue told once in the run")
        << "formacceuil" << QStringList{"Alt+C", "Tab", "Alt+A", "Tab", "Shift+Backtab"}
        << QStringList{intro, hint};
    QTest::newRow("started in the main window: at the first Tab")
        << "formpetite" << QStringList{"Tab", "Shift+Backtab", "Tab"} << QStringList{hint, intro};
}

// After the window's title and its focus, once they are told: nothing else
// is said as it opens.
void AccessibilityTest::whatEachWindowSaysAsItOpens() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    Session s(window);
    QVERIFY(s.window());
    play(s, steps);
    QCoreApplication::processEvents();
    QCOMPARE(recorder->announcements(), heard);
    QCOMPARE(s.errors, QStringList());
}

void AccessibilityTest::theTongueTellsWhereItsPointIsAndTheLastAnswer_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("told"); // the tongue's and the point's description
    for (const char* w : {"formacceuil", "formpetite"}) {
        const QString tag = QString::fromUtf8(w) + ": ";
        const QString tab = support::toTheTongue(w);
        QTest::addRow("%s", qPrintable(tag + "at the start"))
            << w << QStringList{tab} << "le milieu de la langue";
        QTest::addRow("%s", qPrintable(tag + "a click: where, and its answer"))
            << w << QStringList{tab, inLabel1} << "le côté droit. " + missSentence;
        QTest::addRow("%s", qPrintable(tag + "a hit by the keys"))
            << w << QStringList{tab, "Down*14 Space"} << "le bout de la langue. " + hitSentence;
        // Where am I names the last answer where its sugar fell only.
        QTest::addRow("%s", qPrintable(tag + "moved on after a hit: the region alone"))
            << w << QStringList{tab, "Down*14 Space", "400 ms", "Down*7"}
            << "en dehors de la langue";
        QTest::addRow("%s", qPrintable(tag + "a step off the hit, still on the tip"))
            << w << QStringList{tab, "Down*14 Space", "400 ms", "Shift+Down"}
            << "le bout de la langue";
        QTest::addRow("%s", qPrintable(tag + "back where the sugar fell"))
            << w << QStringList{tab, "Down*14 Space", "400 ms", "Up*10 Down*10"}
            << "le bout de la langue. " + hitSentence;
    }
    QTest::newRow("a load afresh: no answer yet")
        << "formacceuil" << QStringList{inLabel1, "Alt+C", "Alt+A"} << "le milieu de la langue";
}

// What a screen reader reads on the tongue when asked where it is, of the
// tongue itself or of its point, whichever has the focus.
void AccessibilityTest::theTongueTellsWhereItsPointIsAndTheLastAnswer() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, told);
    Session s(window);
    QVERIFY(s.window());
    play(s, steps);
    QAccessibleInterface* tongue = QAccessible::queryAccessibleInterface(s.widget("pctlangue"));
    QVERIFY(tongue);
    QCOMPARE(tongue->text(QAccessible::Description), told);
    QCOMPARE(tongue->text(QAccessible::Name), QString::fromUtf8(game::tongueName));
    QAccessibleInterface* sugar = tongue->child(0);
    QVERIFY(sugar);
    QCOMPARE(sugar->text(QAccessible::Description), told);
    QCOMPARE(sugar->text(QAccessible::Name), QString::fromUtf8("Sucre"));
}

void AccessibilityTest::f1SaysTheSummaryAndTheKeysAgain_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    const QString summary = support::tongueSummary;
    QTest::newRow("formacceuil: at once")
        << "formacceuil" << QStringList{"F1"} << QStringList{summary};
    QTest::newRow("formacceuil: each time")
        << "formacceuil" << QStringList{"F1", "Down", "F1"} << QStringList{summary, summary};
    QTest::newRow("formacceuil: after an answer")
        << "formacceuil" << QStringList{inLabel15, "F1"} << QStringList{hitHeard, summary};
    // A run cut short by it ends in silence.
    QTest::newRow("formacceuil: in a run")
        << "formacceuil" << QStringList{"Down*9", "F1", "500 ms"} << QStringList{summary};
    QTest::newRow("formpetite: after its first hearing")
        << "formpetite" << QStringList{"Tab", "F1"} << QStringList{summary, summary};
    QTest::newRow("formpetite: on a button, nothing")
        << "formpetite" << QStringList{"F1"} << QStringList{};
    QTest::newRow("formacceuil: on the solution, nothing")
        << "formacceuil" << QStringList{"Tab", "F1"} << QStringList{};
}

// On the tongue, at any time: what the picture shows and the keys, whole,
// F1 among them.
void AccessibilityTest::f1SaysTheSummaryAndTheKeysAgain() {
    playTheRow();
}

void AccessibilityTest::heldKeys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    const QString middle = missHeard("sur le milieu de la langue");
    for (const char* w : {"formacceuil", "formpetite"}) {
        const QString tag = QString::fromUtf8(w) + ": ";
        const QString tab = support::toTheTongue(w);
        const QStringList introduced =
            tab.isEmpty() ? QStringList{} : QStringList{support::tongueSummary};
        // One answer, said again whole once the key is let go: the screen
        // reader's echo of each repeat cut it short.
        for (const char* how : {"flagged", "busy"}) {
            QTest::addRow("%s", qPrintable(tag + "Space held, " + how))
                << w << QStringList{tab, QStringLiteral("held Space 20 %1").arg(how), "500 ms"}
                << introduced + QStringList{middle, middle};
            // From the middle, up through the back and out of the tongue to
            // the top edge, which the last press meets: said at the end with
            // the edge.
            QTest::addRow("%s", qPrintable(tag + "Up held, " + how))
                << w << QStringList{tab, QStringLiteral("held Up 20 %1").arg(how), "500 ms"}
                << introduced + QStringList{tongueregions::back, tongueregions::outside,
                                            "en dehors de la langue, bord de l'image",
                                            "en dehors de la langue, bord de l'image"};
        }
        QTest::addRow("%s", qPrintable(tag + "Down, quick presses to the tip, then a pause"))
            << w << QStringList{tab, "Down*14", "500 ms"}
            << introduced +
                   QStringList{tongueregions::nearTip, tongueregions::tip, tongueregions::tip};
        // On the sweet zone shown over the tongue, which takes it without an
        // answer: nothing, then or once let go.
        QTest::addRow("%s", qPrintable(tag + "Space held during the blink"))
            << w << QStringList{tab, "Down*14", "500 ms", "Space", "held Space 20 busy", "500 ms"}
            << introduced + QStringList{tongueregions::nearTip, tongueregions::tip,
                                        tongueregions::tip, hitHeard};
        QTest::addRow("%s", qPrintable(tag + "Space on the tip, then down off it"))
            << w << QStringList{tab, "Down*14", "500 ms", "Space", "Down*3", "500 ms"}
            << introduced + QStringList{tongueregions::nearTip, tongueregions::tip,
                                        tongueregions::tip, hitHeard, tongueregions::tip};
    }
}

// Held, Space drops the sugar once, and an arrow's run ends with the place;
// however the repeats come.
void AccessibilityTest::heldKeys() {
    playTheRow();
}

void AccessibilityTest::aFaceHiddenWithTheFocusGivesItToTheTongue_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps"); // to the face, then the answer that hides it
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("heard");
    // The solution window's tab order: the tongue, the solution, the button,
    // then the faces; the main window's: the faces, the button, the tongue,
    // which the focus reaches there for the first time in the run: what it
    // shows after the answer, in one.
    const QString miss = missHeard("sur le côté droit");
    QTest::newRow("formacceuil: the happy face, a miss")
        << "formacceuil" << QStringList{inLabel15, "400 ms", "Tab*3", inLabel1} << "pctcontent"
        << miss;
    QTest::newRow("formacceuil: the unhappy face, a hit")
        << "formacceuil" << QStringList{inLabel1, "Tab*3", inLabel15} << "pctpascontent"
        << hitHeard;
    QTest::newRow("formpetite: the happy face, a miss")
        << "formpetite" << QStringList{inLabel15, "400 ms", "Backtab", inLabel1} << "pctcontent"
        << miss + " " + support::tongueSummary;
    QTest::newRow("formpetite: the unhappy face, a hit")
        << "formpetite" << QStringList{inLabel1, "Backtab", inLabel15} << "pctpascontent"
        << hitHeard + " " + support::tongueSummary;
}

void AccessibilityTest::aFaceHiddenWithTheFocusGivesItToTheTongue() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, face);
    QFETCH(QString, heard);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowActive(s.window()));
    play(s, steps.mid(0, steps.size() - 1));
    QCOMPARE(support::focusName(), face);
    recorder->clear();
    play(s, steps.mid(steps.size() - 1));
    QCOMPARE(support::focusName(), QString("pctlangue"));
    QVERIFY(!s.shown(qPrintable(face)));
    QWidget* tongue = s.widget("pctlangue");
    qsizetype focusAt = -1, answerAt = -1;
    const QList<support::AccessibleEvent>& events = recorder->events();
    for (qsizetype k = 0; k < events.size(); ++k) {
        if (focusAt < 0 && events[k].type == QAccessible::Focus && events[k].object == tongue)
            focusAt = k;
        if (answerAt < 0 && AccessibilityRecorder::isAnnouncement(events[k]))
            answerAt = k;
    }
    QVERIFY2(focusAt >= 0, "the tongue was not told as the focus");
    QVERIFY2(answerAt > focusAt, "the answer came before the focus");
    QCOMPARE(recorder->announcements(), QStringList{heard});
    QCOMPARE(s.errors, QStringList());
}

void AccessibilityTest::thePointIsWhereTheCrossIs_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("presses");
    // From the middle to each edge of the picture and a corner, and fine
    // steps, every press checked.
    const QStringList routes[] = {
        QString("Down ").repeated(21).split(' ', Qt::SkipEmptyParts),
        QString("Up ").repeated(21).split(' ', Qt::SkipEmptyParts),
        QString("Left ").repeated(16).split(' ', Qt::SkipEmptyParts),
        QString("Right ").repeated(16).split(' ', Qt::SkipEmptyParts),
        QString("Shift+Left Shift+Up Up Left ").repeated(20).split(' ', Qt::SkipEmptyParts),
    };
    const QString names[] = {"down to the bottom edge", "up to the top edge", "left to its edge",
                             "right to its edge", "to the top left corner"};
    for (const QString w : {"formacceuil", "formpetite"})
        for (int k = 0; k < 5; ++k)
            QTest::addRow("%s", qPrintable(w + ": " + names[k])) << w << routes[k];
}

// After each press, the point's object is where the cross is drawn on the
// screen, its part outside the picture cut off: the tongue on the screen is
// the picture with the cross in the middle of the object's rectangle, and
// nothing else; and it is told as the focus, which a magnifier follows, at
// each press that moves it, and at no press that the edge holds where it was.
void AccessibilityTest::thePointIsWhereTheCrossIs() {
    QFETCH(QString, window);
    QFETCH(QStringList, presses);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(support::typeKeys(s.window(), support::toTheTongue(window)));
    QWidget* client = support::clientOf(s.window(), QStringLiteral("pctlangue"));
    const QImage picture =
        QImage(QString::fromUtf8(game::tonguePicture)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    QAccessibleInterface* sugar =
        QAccessible::queryAccessibleInterface(s.widget("pctlangue"))->child(0);
    QVERIFY(sugar);
    QStringList wrong;
    QRect before;
    for (const QString& press : presses) {
        recorder->clear();
        QVERIFY(support::typeKeys(s.window(), press));
        const QRect told(client->mapFromGlobal(sugar->rect().topLeft()), sugar->rect().size());
        const bool moved = told != std::exchange(before, told);
        const QImage seen = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const bool focused =
            std::any_of(recorder->events().begin(), recorder->events().end(),
                        [&](const support::AccessibleEvent& e) {
                            return e.type == QAccessible::Focus && e.object == sugar->object();
                        });
        if (told.isEmpty() || seen != support::withCrossIn(picture, told) || focused != moved ||
            !sugar->state().focused)
            wrong << QStringLiteral("after %1, told (%2, %3, %4 x %5)%6: apart over %7 pixels")
                         .arg(press)
                         .arg(told.x())
                         .arg(told.y())
                         .arg(told.width())
                         .arg(told.height())
                         .arg(focused == moved ? ""
                              : moved          ? ", not told as the focus"
                                               : ", told as the focus where it was")
                         .arg(support::differingArea(seen, support::withCrossIn(picture, told))
                                  .width());
    }
    QCOMPARE(wrong.join("\n"), QString());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
