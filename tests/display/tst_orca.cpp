// SPDX-License-Identifier: GPL-3.0-or-later
// The built program heard through a real screen reader, Orca, on a real X
// server, played as a blind child plays it, with the keyboard and once with
// the mouse: what the tongue shows, heard once as it first takes the focus
// and never again however often the focus comes back; straight down from the
// start point, the tip first heard where the sugar is first felt, each
// answer saying what the eye sees or where the sugar fell; Shift+Space; a
// fast run of presses to the edge; where the point is on asking, after a
// click of the mouse too; the main window's way to the tongue; the "?" menu
// by a name a voice can say; the help and about texts as their windows
// open and again by Say All pressed twice (the whole window, as flat review
// reads it), and Quitter. Each utterance is checked for its words, runs of
// spaces folded, and no control's own name is ever spoken. The program is
// asked to read aloud (--voix): beside the screen reader it sends the speech
// server nothing, and does not even load its client library.
#include "atspibus.h"
#include "child.h"
#include "game.h"
#include "screen.h"
#include "screenreader.h"
#include "support/definitions.h"
#include "tongueregions.h"
#include "xsession.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

// One step of the round: a click of the mouse on the tongue, if any; the
// keys typed; the window it leads to (empty: the same); what the screen
// reader says after them, in order; and, after a hit, where the keyboard's
// point is while the blinking is waited out (Alt, while pictures show and
// hide, is taken for no menu key).
struct Step {
    QStringList keys;
    QString window;
    QStringList heard;
    std::optional<QPoint> blinksAround = {};
    // A click there first, in pixels of the tongue picture.
    std::optional<QPoint> clicked = {};
    // The keys typed in a quick run, as a child holds a key down: of what
    // they make the program announce, only the last is sure to be said.
    bool quickRun = false;
    // A key held down for 1.5 s, the X server repeating it: what is said
    // last, once the screen reader has been quiet, is one of heard, said
    // after the key was let go; and a text that must not be heard.
    QString held = {};
    QString notHeard = {};
};

// The tongue picture's top-left corner on the screen: inside its box's
// border, the box at (56, 8) in the client area, below the menu bar.
QPoint tongueOf(const XWindow& w, const QString& window) {
    const int area = support::definitionOf(window).clientHeight / 15;
    return w.client.topLeft() + QPoint(56 + 2, w.client.height() - area + 8 + 2);
}

// What a screen reader says of an announcement. Before Qt 6.8 the program
// can only show an object of the notification role: the role's word comes
// first. From 6.8 on, an announcement is said alone.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
const QString notification;
#else
const QString notification = QStringLiteral("notification ");
#endif

// What the screen reader said, and when it began to: newer versions say the
// role's word of an announcement as an utterance of its own, joined here to
// the text after it as older ones say them.
QList<ScreenReader::Utterance> timedUtterancesOf(const ScreenReader& reader) {
    const QList<ScreenReader::Utterance> said = reader.utterances();
    QList<ScreenReader::Utterance> joined;
    for (qsizetype k = 0; k < said.size(); ++k) {
        if (!notification.isEmpty() && said[k].text == notification.trimmed() &&
            k + 1 < said.size()) {
            joined << ScreenReader::Utterance{notification + said[k + 1].text, said[k].at};
            ++k;
        } else {
            joined << said[k];
        }
    }
    return joined;
}
QStringList utterancesOf(const ScreenReader& reader) {
    QStringList texts;
    for (const ScreenReader::Utterance& u : timedUtterancesOf(reader))
        texts << u.text;
    return texts;
}

QString unstopped(QString text) {
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// Waits until the screen reader has said something after the first before
// of its utterances, then been quiet for a second, and what it said last is
// last, when given.
bool quietAfter(const ScreenReader& reader, qsizetype before, const QString& last = {}) {
    QElapsedTimer quiet;
    qsizetype count = -1;
    return waitUntil(
        [&] {
            const QStringList said = utterancesOf(reader);
            if (said.size() != count) {
                count = said.size();
                quiet.start();
            }
            return said.size() > before && quiet.elapsed() > 1000 &&
                   (last.isNull() || unstopped(said.last()) == last);
        },
        20000);
}

} // namespace

class Orca : public QObject {
    Q_OBJECT

public:
    Orca(const XSession& x, const AtSpiBus& bus, ScreenReader& reader, const Child& another)
        : x(x), bus(bus), reader(reader), another(another) {}

private:
    const XSession& x;
    const AtSpiBus& bus;
    ScreenReader& reader;
    const Child& another;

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
    // late, under load, to open the menu bar. "wait:N" rests N ms first.
    bool type(const QStringList& keys) {
        for (const QString& key : keys) {
            if (key.startsWith("wait:")) {
                QTest::qWait(key.mid(5).toInt());
                continue;
            }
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
    // The other screen reader of the same user is still there: the test's
    // own replaced nothing.
    void cleanupTestCase() { QVERIFY2(another.running(), "the other screen reader was ended"); }

    void aBlindChildPlaysARound() {
        const QString solutionTitle = support::titleOf("formacceuil");
        const QString mainTitle = support::titleOf("formpetite");
        const QString hitSentence = folded(support::textOf("formacceuil", "lblMarche"));
        const QString missSentence = folded(support::textOf("formacceuil", "lbllangue"));
        const QString hit = hitSentence + " " + u(game::hitSeen);
        const auto miss = [&](const char* where) {
            return missSentence + " " + u(game::missWhere).arg(u(where));
        };
        const QString tip = u(tongueregions::tip);
        const QString nearTip = u(tongueregions::nearTip);
        const QString middle = u(tongueregions::middle);
        const QString outside = u(tongueregions::outside);
        const QString atTheEdge = outside + ", " + u("bord de l'image");
        const QString intro = u(game::tongueIntroduction);
        const QString hint = u(game::toTheTongue);
        const QString helpText = readText("Formhelp", {"Label1", "Label2", "Label3"}) + " " + intro;
        QStringList helpTexts;
        for (const char* label : {"Label1", "Label2", "Label3"})
            helpTexts << folded(support::textOf("Formhelp", label));
        const QString aboutText = readText("formpropos", {"Label1", "Label2", "Label3", "Label4"});
        const QString solution = u(game::solutionName);
        const QString sugar = u("Sucre");
        // Each announcement the round makes, in order, but for the quick run.
        QStringList expected;
        const auto announced = [&](const QString& text) {
            expected << unstopped(text);
            return notification + text;
        };

        // Where a held arrow may leave the point, said as a place is.
        QStringList places;
        for (const runtime::Region& r : tongueregions::all())
            places << notification + u(r.name)
                   << notification + u(r.name) + ", " + u("bord de l'image");

        QList<Step> round = {
            // The solution window, the focus on the tongue, whose point starts
            // in the middle: what it shows, once; again at F1, whose words
            // say so.
            {{}, {}, {solutionTitle, announced(intro)}},
            {{"F1"}, {}, {announced(intro)}},
        };
        // Ten times to the solution and back: the tongue by its name and the
        // region of its point alone.
        for (int k = 0; k < 10; ++k) {
            round << Step{{"Tab"}, {}, {solution}};
            round << Step{{"shift+Tab"}, {}, {"Langue", middle}};
        }
        // Space held: one answer, its repeats echoed by the screen reader,
        // and the answer again once the key is let go.
        round << Step{{},    {},     {notification + miss("sur le milieu de la langue")}, {}, {},
                      false, "space"};
        // Straight down from the start point, the sugar dropped at each
        // press: the middle, then near the tip from the tenth, and the tip,
        // heard first where the sugar is first felt, at the fourteenth.
        for (int press = 1; press <= 14; ++press) {
            QStringList heard;
            if (press == 10)
                heard << announced(nearTip);
            if (press == 14)
                heard << announced(tip);
            heard << announced(press < 10   ? miss("sur le milieu de la langue")
                               : press < 14 ? miss("près du bout de la langue")
                                            : hit);
            round << Step{{"Down", "space"}, {}, heard};
        }
        round.last().blinksAround = QPoint(74, 172);
        round << QList<Step>{
            // Where am I: the point, where it is and the last answer.
            {{"KP_Enter"}, {}, {sugar, tip + ". " + hitSentence}},
            // Two steps up off the hit, the place said once they are over;
            // where am I then names the region alone; and back to the tip.
            {{"Up", "Up"}, {}, {announced(nearTip), announced(nearTip)}},
            // (Orca 48 keeps what it made of a description for up to two
            // seconds: where am I asked again sooner reads the old one.)
            {{"wait:2100", "KP_Enter"}, {}, {sugar, nearTip}, {}, {}, false, {}, hitSentence},
            {{"Down", "Down"}, {}, {announced(tip), announced(tip)}},
            // Shift, still held from fine steps.
            {{"shift+space"}, {}, {announced(hit)}, QPoint(74, 172)},
            // Down to the edge in a quick run: the last region, then the edge.
            {QString("Down ").repeated(20).split(' ', Qt::SkipEmptyParts),
             {},
             {notification + atTheEdge},
             {},
             {},
             true},
            // To the happy face, which a classmate's click on the right of
            // the tongue hides, a miss: the focus goes to the tongue, told
            // before the answer.
            {{"Tab"}, {}, {solution}},
            {{"Tab"}, {}, {"Cacher la solution"}},
            {{"Tab"}, {}, {u(game::happyFaceName)}},
            {{}, {}, {"Langue", announced(miss("sur le côté droit"))}, {}, QPoint(133, 66)},
            // Where am I, on the tongue: where the click put the point, and
            // that answer.
            {{"KP_Enter"}, {}, {"Langue", u(tongueregions::rightSide) + ". " + missSentence}},
            // The solution, in words.
            {{"Tab"}, {}, {solution}},
            // The main window: the way to the tongue after its title and its
            // focus; then down to the tip in a quick run, said at its end,
            // and a hit there.
            {{"alt+c"}, "formpetite", {mainTitle, "Afficher la solution", announced(hint)}},
            {{"Tab"}, {}, {"Langue", middle}},
            {QString("Down ").repeated(14).split(' ', Qt::SkipEmptyParts),
             {},
             {notification + tip},
             {},
             {},
             true},
            {{"space"}, {}, {announced(hit)}, QPoint(74, 172)},
            // Up held: the place where it stops, said once it is let go.
            {{}, {}, places, {}, {}, false, "Up"},
            // The "?" menu by its name, then its second item, the help.
            {{"alt"}, {}, {"Fichier"}},
            {{"Right"}, {}, {u(game::helpMenuName)}},
            {{"Down"}, {}, {"A propos"}},
            {{"Down"}, {}, {"Aide"}},
            {{"Return"}, "Formhelp", {"Aide", QString::fromUtf8("Précédent"), announced(helpText)}},
            // Say All twice reads the whole window again, a text at a
            // time.
            {{"KP_Add", "KP_Add"}, {}, helpTexts},
            {{"Return"}, "formpetite", {mainTitle, "Afficher la solution", announced(hint)}},
            // Each key once the last one is heard, as a child who listens
            // types them.
            {{"alt+question"}, {}, {"A propos"}},
            {{"p"},
             "formpropos",
             {"Papilou 1.4", QString::fromUtf8("Précédent"), announced(aboutText)}},
            {{"Return"}, "formpetite", {mainTitle, "Afficher la solution", announced(hint)}},
            {{"alt+f"}, {}, {"Quitter"}},
        };

        // The pointer out of the way, in a corner of the screen: a picture
        // shown or hidden under it moves it for Qt, which takes Alt then for
        // no menu key.
        x.tool("xdotool", {"mousemove", "0", "0"});
        Child program(QStringLiteral(PAPILOU_PROGRAM), {"--voix"}, bus.environment());
        QVERIFY(program.running());
        QString window = QStringLiteral("formacceuil");
        std::optional<XWindow> shown = waitForWindow(x, program.pid(), solutionTitle);
        QVERIFY(shown);
        // What was said in the quick runs, at the held keys and where am I
        // asked (which may read a region as a run says it), left out of the
        // count below.
        QList<std::pair<qsizetype, qsizetype>> quickRuns;
        for (const Step& step : round) {
            if (step.clicked) {
                display::click(x, tongueOf(*shown, window) + *step.clicked);
                x.tool("xdotool", {"mousemove", "0", "0"});
            }
            const qsizetype before = utterancesOf(reader).size();
            if (!step.held.isEmpty()) {
                x.tool("xdotool", {"keydown", step.held});
                QTest::qWait(1500);
                x.tool("xdotool", {"keyup", step.held});
                const QTime letGo = QTime::currentTime();
                // Once the screen reader has been quiet for a second: what it
                // said last, after the key was let go, and of a held Space,
                // the answer twice in all.
                QVERIFY2(quietAfter(reader, before), "the screen reader was never quiet");
                const QList<ScreenReader::Utterance> said = timedUtterancesOf(reader).mid(before);
                QStringList texts;
                for (const ScreenReader::Utterance& u : said)
                    texts << unstopped(u.text);
                const QString heard = QStringLiteral("after %1 held, heard:\n  %2")
                                          .arg(step.held, texts.join("\n  "));
                QStringList expected;
                for (const QString& text : step.heard)
                    expected << unstopped(text);
                QVERIFY2(!said.isEmpty() && expected.contains(texts.last()), qPrintable(heard));
                QVERIFY2(letGo.msecsTo(said.last().at) >= 250,
                         qPrintable(heard + "\nthe last said before the key was let go"));
                if (step.held == QLatin1String("space"))
                    QVERIFY2(texts.count(expected.first()) == 2, qPrintable(heard));
                quickRuns << std::pair(before, before + said.size());
                heardUpTo = before + said.size();
                inUtterance = 0;
                continue;
            }
            if (step.quickRun)
                typeKeys(x, step.keys);
            else
                QVERIFY2(type(step.keys), qPrintable("Alt not heard in " + step.keys.join(' ')));
            if (!step.window.isEmpty()) {
                window = step.window;
                shown = keysToWindow(x, program.pid(), {}, support::titleOf(window));
                QVERIFY2(shown, qPrintable(step.keys.join(' ')));
            }
            if (step.quickRun) {
                // Once the screen reader has been quiet for a second: the
                // last it said then is whole.
                QVERIFY2(quietAfter(reader, before, unstopped(step.heard.last())),
                         qPrintable("after a quick run, heard last: " +
                                    utterancesOf(reader).mid(before).join("\n  ")));
                quickRuns << std::pair(before, utterancesOf(reader).size());
                heardUpTo = utterancesOf(reader).size();
                inUtterance = 0;
                continue;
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
            if (step.keys.contains("KP_Enter"))
                quickRuns << std::pair(before, heardUpTo + 1);
            if (!step.notHeard.isEmpty()) {
                const QStringList said = utterancesOf(reader).mid(before, heardUpTo + 1 - before);
                QVERIFY2(said.filter(step.notHeard).isEmpty(),
                         qPrintable("after " + step.keys.join(' ') + ", heard:\n  " +
                                    said.join("\n  ")));
            }
            if (step.blinksAround)
                QVERIFY2(tongueAtRest(tongueOf(*shown, window), *step.blinksAround),
                         "the blinking did not end");
        }
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.pid()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("libspeechd"), "the voice's library is loaded");
        typeKeys(x, {"q"});
        QVERIFY(program.waitForEnd(10000));
        QVERIFY2(program.exitCode() == 0, program.output().constData());

        // The speech server heard from the screen reader, never from the
        // program.
        QStringList clients;
        for (const SpeechClient& c : reader.speechServer().clients())
            clients << c.name;
        QVERIFY2(clients.filter("orca", Qt::CaseInsensitive).size() >= 1,
                 qPrintable(clients.join(", ")));
        QVERIFY2(clients.filter(":papilou:").isEmpty(), qPrintable(clients.join(", ")));

        const QStringList said = utterancesOf(reader);
        // Each announcement once, in the order the round made them, but for
        // the quick runs, the held keys and where am I: nothing more was said
        // as the point moved. Older screen readers end each with a full stop.
        const QSet<QString> texts(expected.begin(), expected.end());
        QStringList heardAnnounced;
        for (qsizetype k = 0; k < said.size(); ++k) {
            if (std::any_of(quickRuns.begin(), quickRuns.end(),
                            [&](const auto& run) { return k >= run.first && k < run.second; }))
                continue;
            const QString text = unstopped(said[k]);
            if (notification.isEmpty() ? texts.contains(text) : text.startsWith(notification))
                heardAnnounced << text.mid(notification.size());
        }
        qsizetype differ = 0;
        while (differ < heardAnnounced.size() && differ < expected.size() &&
               heardAnnounced[differ] == expected[differ])
            ++differ;
        QVERIFY2(heardAnnounced == expected,
                 qPrintable(QStringLiteral(
                                "announcements apart from the %1th: heard\n  %2\nexpected\n  %3")
                                .arg(differ + 1)
                                .arg(heardAnnounced.mid(differ).join("\n  "),
                                     expected.mid(differ).join("\n  "))));

        const auto count = [&](const QString& text) {
            return std::count_if(said.begin(), said.end(),
                                 [&](const QString& u) { return u.contains(text); });
        };
        // What the tongue shows and the keys: once as it first takes the
        // focus, at F1, once more in the help window, never at a Tab. No
        // role's word twice.
        QCOMPARE(count(intro.left(30)), 3);
        QCOMPARE(count("image image"), 0);

        // No control's own name, not even in passing.
        QStringList wrong;
        for (const QString& own : support::ownNames()) {
            const QRegularExpression word("\\b" + QRegularExpression::escape(own) + "\\b");
            for (const QString& u : said)
                if (u.contains(word))
                    wrong << own + " in \"" + u + "\"";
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
    // Another screen reader of the same user, as on a blind developer's own
    // desktop: a process of the screen reader's name, started first.
    const QString another = home.path() + "/bin/orca";
    if (!QDir().mkpath(home.path() + "/bin") || !QFile::copy("/bin/sleep", another)) {
        std::fprintf(stderr, "no other screen reader to run beside\n");
        return 1;
    }
    Child other(another, {"3600"}, QProcessEnvironment::systemEnvironment());
    if (!other.running()) {
        std::fprintf(stderr, "the other screen reader did not start\n");
        return 1;
    }
    ScreenReader reader(bus, home);
    if (!reader.ready()) {
        std::fprintf(stderr, "no screen reader: %s\n", qPrintable(reader.failure()));
        return 1;
    }
    QGuiApplication app(argc, argv);
    Orca test(x, bus, reader, other);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orca.moc"
