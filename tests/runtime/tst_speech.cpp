// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's rules of what the voice says, on small fixture windows, the
// voice recorded: a window's title and texts as it opens, a heading that
// repeats the title said once; what one event gives it said as one sentence,
// and so does the screen reader, once the event is over; nothing from a window
// off the screen; and a window leaving the screen stops the voice only while
// the voice says that window's own words.
#include "fixture.h"
#include "support/accessibility.h"

#include <QtTest>

using namespace runtime;

namespace {

using fixture::fromPixels;

// "show" shows both answers at once; "PREMIER" says the title again.
const WindowDef first{
    .name = "first",
    .title = "Premier",
    .clientWidth = 300 * 15,
    .clientHeight = 200 * 15,
    .left = 1500,
    .top = 1500,
    .controls =
        {
            {.name = "show",
             .kind = Kind::CommandButton,
             .rect = fromPixels(10, 150, 80, 30),
             .text = "&Montrer",
             .tabIndex = 0},
            {.name = "text",
             .kind = Kind::Label,
             .rect = fromPixels(10, 50, 200, 20),
             .text = "Un texte."},
            {.name = "heading",
             .kind = Kind::Label,
             .rect = fromPixels(10, 10, 200, 20),
             .text = "PREMIER"},
            {.name = "one",
             .kind = Kind::Label,
             .rect = fromPixels(10, 80, 200, 20),
             .text = "Un.",
             .visible = false,
             .announced = true},
            {.name = "two",
             .kind = Kind::Label,
             .rect = fromPixels(10, 110, 200, 20),
             .text = "Deux",
             .visible = false,
             .announced = true,
             .saidAfter = "Et ensuite."},
        },
    .bindings =
        [] {
            return std::vector<Binding>{{"show", Event::Click, fixture::act("first.show")}};
        },
};

const WindowDef second{
    .name = "second",
    .title = "Second",
    .clientWidth = 200 * 15,
    .clientHeight = 100 * 15,
    .left = 6000,
    .top = 6000,
    .controls = {{.name = "text",
                  .kind = Kind::Label,
                  .rect = fromPixels(10, 10, 150, 20),
                  .text = "Autre texte."}},
};

const QString stopped = QStringLiteral("(stop)");

} // namespace

class Speech : public QObject {
    Q_OBJECT

    std::unique_ptr<support::AccessibilityRecorder> recorder;
    std::unique_ptr<fixture::Run> run;
    QStringList voice;

    void idle() {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

private slots:
    void init() {
        recorder = std::make_unique<support::AccessibilityRecorder>();
        run = std::make_unique<fixture::Run>();
        voice.clear();
        testing::speakAloud(
            *run->program,
            [this](const std::string& said) { voice << QString::fromStdString(said); },
            [this] { voice << stopped; });
        fixture::script()["first.show"] = [this] {
            run->form(first).control<Label>("one").setVisible(true);
            run->form(first).control<Label>("two").setVisible(true);
        };
    }
    void cleanup() {
        run.reset();
        recorder.reset();
    }

    // Its title, then its texts from the top down, the heading that says the
    // title again left out; the two answers of one click in one sentence, for
    // the screen reader too, whose announcements would cut each other short.
    void oneEventOneSentence() {
        QWidget* w = fixture::showActive(*run, first);
        QVERIFY(w);
        idle();
        QCOMPARE(voice, QStringList{"Premier. Un texte."});
        recorder->clear();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          support::middleOf(w, QStringLiteral("show")));
        idle();
        QCOMPARE(recorder->announcements(), QStringList{"Un. Deux. Et ensuite."});
        QCOMPARE(voice, (QStringList{"Premier. Un texte.", "Un. Deux. Et ensuite."}));
    }

    // Hidden, the window stops the voice that said its words, and says
    // nothing more.
    void aWindowOffTheScreenSaysNothing() {
        QVERIFY(fixture::showActive(*run, first));
        idle();
        run->form(first).hide();
        idle();
        run->form(first).control<Label>("one").setVisible(true);
        idle();
        QCOMPARE(voice, (QStringList{"Premier. Un texte.", stopped}));
    }

    // The voice says the second window's words: the first leaving the
    // screen does not stop them; the second leaving does.
    void leavingStopsTheWindowsOwnWordsOnly() {
        QVERIFY(fixture::showActive(*run, first));
        idle();
        QVERIFY(fixture::showActive(*run, second));
        idle();
        run->form(first).hide();
        idle();
        QCOMPARE(voice, (QStringList{"Premier. Un texte.", "Second. Autre texte."}));
        run->form(second).hide();
        idle();
        QCOMPARE(voice, (QStringList{"Premier. Un texte.", "Second. Autre texte.", stopped}));
    }
};

QTEST_MAIN(Speech)
#include "tst_speech.moc"
