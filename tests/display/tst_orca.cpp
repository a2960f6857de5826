// SPDX-License-Identifier: GPL-3.0-or-later
// The built program heard through a real screen reader, Orca, on a real X
// server, played with the keyboard alone as a blind child plays it: the
// regions of the tongue heard on the way from the start point down to the
// tip, a miss and a hit in both game windows, where the point is on asking,
// the solution in words, the "?" menu by a name a voice can say, the help and
// about texts as their windows open and again by Say All pressed twice (the
// whole window, as flat review reads it), and Quitter. Each
// utterance is checked for its words, runs of spaces folded, and no control's
// own name is ever spoken.
#include "atspibus.h"
#include "child.h"
#include "game.h"
#include "screen.h"
#include "screenreader.h"
#include "support/definitions.h"
#include "tongueregions.h"
#include "xsession.h"
#include "xwindows.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <optional>

using namespace display;

namespace {

QString folded(QString text) {
    // Any space, a non-breaking one too.
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(spaces, QStringLiteral(" "))
        .trimmed()
        .normalized(QString::NormalizationForm_C);
}

QString u(const char* text) {
    return folded(QString::fromUtf8(text));
}

// The texts of a window that is read, from the top down.
QString readText(const QString& window, const QStringList& labels) {
    QStringList texts;
    for (const QString& label : labels)
        texts << support::textOf(window, label);
    return folded(texts.join(' '));
}

// One step of the round: the keys typed, the window it leads to (empty: the
// same), what the screen reader says after them, in order, and, after a hit,
// where the keyboard's point is while the blinking is waited out (Alt, while
// pictures show and hide, is taken for no menu key).
struct Step {
    QStringList keys;
    QString window;
    QStringList heard;
    std::optional<QPoint> blinksAround = {};
    // What the screen reader may or may not say after that, waited for a
    // while before the next keys, as a child listens to the end.
    QString mayFollow = {};
};

// The tongue picture's top-left corner on the screen: inside its box's
// border, the box at (56, 8) in the client area, below the menu bar.
QPoint tongueOf(const XWindow& w, const QString& window) {
    const int area = support::definitionOf(window).clientHeight / 15;
    return w.client.topLeft() + QPoint(56 + 2, w.client.height() - area + 8 + 2);
}

// What a screen reader says of an announcement: the role's word, then the
// text.
const QString notification = QStringLiteral("notification ");

// What the screen reader said: newer versions say the role's word of an
// announcement as an utterance of its own, joined here to the text after it
// as older ones say them.
QStringList utterancesOf(const ScreenReader& reader) {
    const QStringList said = reader.spoken();
    QStringList joined;
    for (qsizetype k = 0; k < said.size(); ++k) {
        if (said[k] == notification.trimmed() && k + 1 < said.size())
            joined << notification + said[++k];
        else
            joined << said[k];
    }
    return joined;
}

} // namespace

class Orca : public QObject {
    Q_OBJECT

public:
    Orca(const XSession& x, const AtSpiBus& bus, ScreenReader& reader)
        : x(x), bus(bus), reader(reader) {}

private:
    const XSession& x;
    const AtSpiBus& bus;
    ScreenReader& reader;

    // Where the next text to look for may start: an utterance, and a place
    // in it.
    qsizetype heardUpTo = 0;
    qsizetype inUtterance = 0;

    // Waits until each text is heard, in order, after what was heard before;
    // an utterance holds a text when it contains its words.
    bool hear(const QStringList& texts, QString* missing) {
        for (const QString& text : texts) {
            bool found = false;
            waitUntil(
                [&] {
                    const QStringList said = utterancesOf(reader);
                    for (qsizetype k = heardUpTo; k < said.size(); ++k) {
                        const qsizetype at =
                            said[k].indexOf(text, k == heardUpTo ? inUtterance : 0);
                        if (at >= 0) {
                            heardUpTo = k;
                            inUtterance = at + text.size();
                            found = true;
                            return true;
                        }
                    }
                    return false;
                },
                20000);
            if (!found) {
                *missing = text;
                return false;
            }
        }
        return true;
    }

    // Types the keys as a child does who listens: Alt held down until the
    // screen reader has said it, then the key that goes with it, if any.
    // Each key goes through the screen reader before the program gets it;
    // pressed and released at once, a lone Alt can reach the program too
    // late, under load, to open the menu bar.
    bool type(const QStringList& keys) {
        for (const QString& key : keys) {
            if (key != "alt" && !key.startsWith("alt+")) {
                typeKeys(x, {key});
                continue;
            }
            const qsizetype before = utterancesOf(reader).size();
            x.tool("xdotool", {"keydown", "alt"});
            const bool said = waitUntil([&] {
                const QStringList now = utterancesOf(reader);
                for (qsizetype k = before; k < now.size(); ++k)
                    if (now[k].contains("alt", Qt::CaseInsensitive))
                        return true;
                return false;
            });
            if (key.startsWith("alt+"))
                x.tool("xdotool", {"key", key.mid(4)});
            x.tool("xdotool", {"keyup", "alt"});
            if (!said)
                return false;
        }
        return true;
    }

private slots:
    void aBlindChildPlaysARound() {
        const QString solutionTitle = support::titleOf("formacceuil");
        const QString mainTitle = support::titleOf("formpetite");
        const QString hit = folded(support::textOf("formacceuil", "lblMarche"));
        const QString miss = folded(support::textOf("formacceuil", "lbllangue"));
        const QString tip = u(tongueregions::tip);
        const QString middle = u(tongueregions::middle);
        const QString leftSide = u(tongueregions::leftSide);
        const QString howToPlay = u(game::howToPlay);
        const QString helpText = readText("Formhelp", {"Label1", "Label2", "Label3"});
        QStringList helpTexts;
        for (const char* label : {"Label1", "Label2", "Label3"})
            helpTexts << folded(support::textOf("Formhelp", label));
        const QString aboutText = readText("formpropos", {"Label1", "Label2", "Label3", "Label4"});
        const QStringList down10 = QString("Down ").repeated(10).split(' ', Qt::SkipEmptyParts);
        const QStringList down4 = QString("Down ").repeated(4).split(' ', Qt::SkipEmptyParts);

        const QList<Step> round = {
            // The solution window, the focus on the tongue, whose point starts
            // in the middle.
            // (As the window comes up, the screen reader may or may not be
            // ready in time to tell the focus: Tab there and back tells it.)
            {{}, {}, {solutionTitle}, {}, "Langue"},
            {{"Tab"}, {}, {u(game::solutionName)}},
            {{"shift+Tab"}, {}, {"Langue", middle + ". " + howToPlay}},
            // Five presses to the left: the left side. A miss there.
            {{"Left", "Left", "Left", "Left", "Left"}, {}, {notification + leftSide}},
            {{"space"}, {}, {notification + miss}},
            // Back to the middle, then down to the tip, heard on the way,
            // and four presses into it: a hit.
            {{"Right"}, {}, {notification + middle}},
            {down10, {}, {notification + tip}},
            {down4 + QStringList{"space"}, {}, {notification + hit}, QPoint(54, 172)},
            // Where am I: the tongue, and where its point is.
            {{"KP_Enter"}, {}, {"Langue", tip + ". " + howToPlay}},
            // The solution, in words.
            {{"Tab"}, {}, {u(game::solutionName)}},
            // The main window, the tongue two presses of Tab away: down to
            // the tip and a hit there.
            {{"alt+c"}, "formpetite", {mainTitle, "Afficher la solution"}},
            {{"Tab"}, {}, {"Langue", middle + ". " + howToPlay}},
            {down10, {}, {notification + tip}},
            {down4 + QStringList{"space"}, {}, {notification + hit}, QPoint(74, 172)},
            // The "?" menu by its name, then its second item, the help.
            {{"alt"}, {}, {"Fichier"}},
            {{"Right"}, {}, {u(game::helpMenuName)}},
            {{"Down"}, {}, {"A propos"}},
            {{"Down"}, {}, {"Aide"}},
            {{"Return"},
             "Formhelp",
             {"Aide", QString::fromUtf8("Précédent"), notification + helpText}},
            // Say All twice reads the whole window again, a text at a
            // time.
            {{"KP_Add", "KP_Add"}, {}, helpTexts},
            {{"Return"}, "formpetite", {mainTitle, "Afficher la solution"}},
            // Each key once the last one is heard, as a child who listens
            // types them.
            {{"alt+question"}, {}, {"A propos"}},
            {{"p"},
             "formpropos",
             {"Papilou 1.4", QString::fromUtf8("Précédent"), notification + aboutText}},
            {{"Return"}, "formpetite", {mainTitle, "Afficher la solution"}},
            {{"alt+f"}, {}, {"Quitter"}},
        };

        // The pointer out of the way, in a corner of the screen: a picture
        // shown or hidden under it moves it for Qt, which takes Alt then for
        // no menu key.
        x.tool("xdotool", {"mousemove", "0", "0"});
        Child program(QStringLiteral(PAPILOU_PROGRAM), {}, bus.environment());
        QVERIFY(program.running());
        QString window = QStringLiteral("formacceuil");
        std::optional<XWindow> shown = waitForWindow(x, program.pid(), solutionTitle);
        QVERIFY(shown);
        for (const Step& step : round) {
            QVERIFY2(type(step.keys), qPrintable("Alt not heard in " + step.keys.join(' ')));
            if (!step.window.isEmpty()) {
                window = step.window;
                shown = keysToWindow(x, program.pid(), {}, support::titleOf(window));
                QVERIFY2(shown, qPrintable(step.keys.join(' ')));
            }
            QString missing;
            QVERIFY2(
                hear(step.heard, &missing),
                qPrintable(QStringLiteral("after %1, not heard: \"%2\" (%3); heard:\n  %4")
                               .arg(step.keys.join(' '), missing,
                                    QString::fromLatin1(missing.toUtf8().toHex(' ')),
                                    utterancesOf(reader).mid(heardUpTo).join("\n  ")) +
                           QStringLiteral("\nas UTF-8: ") +
                           QString::fromLatin1(
                               utterancesOf(reader).mid(heardUpTo).join('|').toUtf8().toHex(' '))));
            if (!step.mayFollow.isEmpty())
                waitUntil(
                    [&] {
                        const QStringList said = utterancesOf(reader);
                        for (qsizetype k = heardUpTo + 1; k < said.size(); ++k)
                            if (said[k].contains(step.mayFollow))
                                return true;
                        return false;
                    },
                    5000);
            if (step.blinksAround)
                QVERIFY2(tongueAtRest(tongueOf(*shown, window), *step.blinksAround),
                         "the blinking did not end");
        }
        typeKeys(x, {"q"});
        QVERIFY(program.waitForEnd(10000));
        QVERIFY2(program.exitCode() == 0, program.output().constData());

        // Each announcement once, in the order the round made them: nothing
        // more was said as the point moved. Older screen readers end each
        // with a full stop.
        const auto unstopped = [](QString text) {
            if (text.endsWith('.'))
                text.chop(1);
            return text;
        };
        QStringList announced;
        for (const QString& said : utterancesOf(reader))
            if (said.startsWith(notification))
                announced << unstopped(said.mid(notification.size()));
        QStringList expected;
        for (const QString& text :
             {leftSide, miss, middle, tip, hit, tip, hit, helpText, aboutText})
            expected << unstopped(text);
        QCOMPARE(announced, expected);

        // No control's own name, not even in passing.
        QStringList wrong;
        for (const QString& own : support::ownNames()) {
            const QRegularExpression word("\\b" + QRegularExpression::escape(own) + "\\b");
            for (const QString& said : utterancesOf(reader))
                if (said.contains(word))
                    wrong << own + " in \"" + said + "\"";
        }
        QCOMPARE(wrong, QStringList());
    }
};

int main(int argc, char** argv) {
    PrivateHome home;
    if (!home.ready()) {
        std::fprintf(stderr, "no home of the test's own\n");
        return 1;
    }
    XSession x;
    if (!x.serveThisProcess())
        return 1;
    AtSpiBus bus(x);
    if (!bus.serveThisProcess())
        return 1;
    ScreenReader reader(bus, home);
    if (!reader.ready()) {
        std::fprintf(stderr, "no screen reader: %s\n", qPrintable(reader.failure()));
        return 1;
    }
    QGuiApplication app(argc, argv);
    Orca test(x, bus, reader);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orca.moc"
