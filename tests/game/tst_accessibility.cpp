// SPDX-License-Identifier: GPL-3.0-or-later
// The four windows as assistive technology gets them, with Qt's accessibility
// switched on: every control named in French, no control's own name and no
// zone of the tongue in the tree, and each answer on the tongue announced
// with its sentence.
#include "Formhelp.h"
#include "formacceuil.h"
#include "formpetite.h"
#include "formpropos.h"
#include "game.h"
#include "support/accessibility.h"
#include "support/definitions.h"
#include "support/keys.h"
#include "support/session.h"
#include "support/tongue.h"
#include "tongueregions.h"

#include <QLabel>
#include <QtTest>

using support::AccessibilityRecorder;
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

private slots:
    void init() { recorder = std::make_unique<AccessibilityRecorder>(); }
    void cleanup() { recorder.reset(); }

    void theTreeOfEachWindow_data();
    void theTreeOfEachWindow();
    void eachAnswerIsAnnounced_data();
    void eachAnswerIsAnnounced();
};

void AccessibilityTest::theTreeOfEachWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("objects"); // in tree order, the window first

    // The tongue tells where the sugar point is, first: at its start, in
    // the middle.
    const QString langue = picture(
        game::tongueName, qPrintable(QStringLiteral("le milieu de la langue. ") + game::howToPlay));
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
                solution + " hidden",
                "button \"Afficher la solution\" hidden",
                solution,
                "button \"Cacher la solution\"",
                happy + " hidden",
                unhappy + " hidden",
            }
            << gameMenus << "notification \"\" hidden");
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
                                        solution + " hidden",
                                    }
                                    << gameMenus << "notification \"\" hidden");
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
        QTest::newRow(name) << window
                            << QStringList{"window \"" + QString::fromUtf8(def.title) + "\"",
                                           "client \"\""} +
                                   controls +
                                   QStringList{"notification \"" + read.join(' ') + "\""};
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

void AccessibilityTest::eachAnswerIsAnnounced_data() {
    QTest::addColumn<QString>("window");
    // "x,y": a click at that twip point of the tongue; "ms": the clock
    // advanced; anything else: keys typed.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    const QString inLabel15 = QStringLiteral("1125,2565");
    const QString inLabel17 = QStringLiteral("1680,2460");
    const QString inLabel1 = QStringLiteral("2000,1000");
    for (const char* w : {"formacceuil", "formpetite"}) {
        const QString tag = QString::fromUtf8(w) + ": ";
        QTest::addRow("%s", qPrintable(tag + "a hit"))
            << w << QStringList{inLabel15} << QStringList{hitSentence};
        QTest::addRow("%s", qPrintable(tag + "a miss"))
            << w << QStringList{inLabel1} << QStringList{missSentence};
        QTest::addRow("%s", qPrintable(tag + "Label17"))
            << w << QStringList{inLabel17} << QStringList{hitSentence};
        QTest::addRow("%s", qPrintable(tag + "a miss, then a hit"))
            << w << QStringList{inLabel1, "400 ms", inLabel15}
            << QStringList{missSentence, hitSentence};
        QTest::addRow("%s", qPrintable(tag + "a hit, a miss in a gap"))
            << w << QStringList{inLabel15, "50 ms", inLabel1}
            << QStringList{hitSentence, missSentence};
        QTest::addRow("%s", qPrintable(tag + "two hits, the second in a gap"))
            << w << QStringList{inLabel15, "50 ms", inLabel15}
            << QStringList{hitSentence, hitSentence};
        QTest::addRow("%s", qPrintable(tag + "two hits, one after the blinking"))
            << w << QStringList{inLabel15, "400 ms", inLabel15}
            << QStringList{hitSentence, hitSentence};
        QTest::addRow("%s", qPrintable(tag + "a click during a showing: no answer"))
            << w << QStringList{inLabel15, inLabel1} << QStringList{hitSentence};
        // Down to the tip, heard as the point enters it, then back up to the
        // middle.
        QTest::addRow("%s", qPrintable(tag + "by the keyboard"))
            << w << QStringList{support::toTheTongue(w), "Down*14 Space", "400 ms", "Up*10 Space"}
            << QStringList{tongueregions::tip, hitSentence, tongueregions::middle, missSentence};
        QTest::addRow("%s", qPrintable(tag + "left to the edge"))
            << w << QStringList{support::toTheTongue(w), "Left*15"}
            << QStringList{tongueregions::leftSide, tongueregions::outside, "bord"};
    }
    QTest::newRow("formacceuil: the focus on the solution picture")
        << "formacceuil" << QStringList{"Tab", inLabel15} << QStringList{hitSentence};
    QTest::newRow("formpetite: the focus on cmd1")
        << "formpetite" << QStringList{inLabel1} << QStringList{missSentence};
}

// Once for each answer, with its sentence, whichever control has the focus;
// nothing else is announced.
void AccessibilityTest::eachAnswerIsAnnounced() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowActive(s.window()));
    recorder->clear();
    for (const QString& step : steps) {
        if (step.endsWith(" ms")) {
            s.advance(step.chopped(3).toInt());
        } else if (step.contains(',')) {
            const QStringList xy = step.split(',');
            s.clickTongue(xy.at(0).toInt(), xy.at(1).toInt());
        } else {
            QVERIFY(support::typeKeys(s.window(), step));
        }
    }
    QCOMPARE(recorder->announcements(), heard);
    QCOMPARE(s.errors, QStringList());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
