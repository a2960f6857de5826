// SPDX-License-Identifier: GPL-3.0-or-later
// The built program read aloud through a real speech server, speech-dispatcher
// with espeak-ng's French voice, on a real X server, its sound written into a
// file: with --voix, and with the school's setting, the window's title and
// prompt are heard once it opens, and the answer after a click on the tip,
// each as long and as loud as the same sentence said by spd-say in the same
// run; without either, silence, and libspeechd not even loaded; the desktop's
// screen reader turned on while the program runs silences it, its own speech
// cancelled and nobody else's, and turned off lets it speak again; with no
// server answering, the program plays as before and says why in one French
// line. What reaches the server is read from the server's own log.
#include "atspibus.h"
#include "child.h"
#include "game.h"
#include "speechserver.h"
#include "support/definitions.h"
#include "xsession.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace display;

namespace {

// What the voice says as the solution window opens, and at a hit: the
// title and the prompt, then the answer with what the eye sees.
QString openingSentence() {
    return support::titleOf("formacceuil") + " " + support::textOf("formacceuil", "lbllclick");
}
QString hitSentence() {
    return support::textOf("formacceuil", "lblMarche") + " " + QString::fromUtf8(game::hitSeen);
}

// The tongue picture's top-left corner on the screen: inside its box's
// border, the box at (56, 8) in the client area, below the menu bar.
QPoint tongueOf(const XWindow& w) {
    const int area = support::definitionOf("formacceuil").clientHeight / 15;
    return w.client.topLeft() + QPoint(56 + 2, w.client.height() - area + 8 + 2);
}
// A point of the tip, in the picture's pixels.
const QPoint tip(74, 172);

bool loadsTheSpeechLibrary(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libspeechd");
}

QString described(const CapturedSound::Speech& s) {
    return QStringLiteral("%1 s at %2 dB").arg(s.seconds, 0, 'f', 2).arg(s.loudnessDb, 0, 'f', 1);
}

// As long to a tenth and as loud to 2 dB as the same sentence said by spd-say.
bool alike(const CapturedSound::Speech& heard, const CapturedSound::Speech& reference) {
    return reference.seconds > 0.5 && std::abs(heard.seconds / reference.seconds - 1) <= 0.10 &&
           std::abs(heard.loudnessDb - reference.loudnessDb) <= 2;
}

} // namespace

class Voice : public QObject {
    Q_OBJECT

public:
    Voice(const XSession& x, const AtSpiBus& bus, const PrivateHome& home, SpeechServer& server)
        : x(x), bus(bus), home(home), server(server), sound(home.soundFile()) {}

private:
    const XSession& x;
    const AtSpiBus& bus;
    const PrivateHome& home;
    SpeechServer& server;
    CapturedSound sound;
    CapturedSound::Speech openingReference;
    CapturedSound::Speech hitReference;
    // An empty directory of settings, and one with the school's setting.
    QTemporaryDir noSetting;
    QTemporaryDir schoolSetting;

    // The same sentence from a bare client, spd-say, in French.
    CapturedSound::Speech saidBySpdSay(const QString& sentence) {
        const qint64 mark = sound.mark();
        int status = -1;
        runTool(QStringLiteral("spd-say"), {"--wait", "--language", "fr", "--", sentence},
                bus.environment(), &status);
        if (status != 0 || !sound.waitForSpeech(mark))
            return {};
        return sound.speechSince(mark);
    }

    // The environment of the program: the settings it reads the school's in.
    QProcessEnvironment environment(bool school, const QString& speechAddress = {}) const {
        QProcessEnvironment env = bus.environment();
        env.insert("XDG_CONFIG_DIRS", school ? schoolSetting.path() : noSetting.path());
        if (!speechAddress.isEmpty())
            env.insert("SPEECHD_ADDRESS", speechAddress);
        return env;
    }

    // The program's connections to the server, by the name it gives.
    QList<SpeechClient> programClients() const {
        QList<SpeechClient> mine;
        for (const SpeechClient& c : server.clients())
            if (c.name.contains(":papilou:"))
                mine << c;
        return mine;
    }

    bool screenReader(bool on) const {
        int status = -1;
        runTool("gsettings",
                {"set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled",
                 on ? "true" : "false"},
                bus.environment(), &status);
        // Once the accessibility bus's launcher tells it.
        return status == 0 && waitUntil([&] {
                   const QByteArray reply =
                       runTool("dbus-send",
                               {"--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                                "string:org.a11y.Status", "string:ScreenReaderEnabled"},
                               bus.environment());
                   return reply.contains(on ? "true" : "false");
               });
    }

private slots:
    // The screen reader setting off again, whatever a test left it in.
    void cleanup() { QVERIFY(screenReader(false)); }

    void initTestCase() {
        QVERIFY(noSetting.isValid() && schoolSetting.isValid());
        QFile setting(schoolSetting.filePath("papilou.conf"));
        QVERIFY(setting.open(QIODevice::WriteOnly));
        setting.write("[General]\nvoix=true\n");
        setting.close();
        openingReference = saidBySpdSay(openingSentence());
        hitReference = saidBySpdSay(hitSentence());
        qInfo("spd-say: the opening %s, the hit %s", qPrintable(described(openingReference)),
              qPrintable(described(hitReference)));
        QVERIFY(openingReference.seconds > 2 && hitReference.seconds > 2);
    }

    void eachEventIsHeard_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("school");
        QTest::newRow("--voix") << QStringList{"--voix"} << false;
        QTest::newRow("the school's setting") << QStringList{} << true;
    }
    // The title and prompt as the window opens, then the answer to a click
    // on the tip, each once, as said by spd-say.
    void eachEventIsHeard() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, school);
        const qsizetype before = programClients().size();
        x.tool("xdotool", {"mousemove", "0", "0"});
        qint64 mark = sound.mark();
        Child program(QStringLiteral(PAPILOU_PROGRAM), arguments, environment(school));
        const std::optional<XWindow> w =
            waitForWindow(x, program.pid(), support::titleOf("formacceuil"));
        QVERIFY(w);
        QVERIFY2(sound.waitForSpeech(mark), "nothing heard as the window opened");
        const CapturedSound::Speech opening = sound.speechSince(mark);
        qInfo("%s, the opening: %s", QTest::currentDataTag(), qPrintable(described(opening)));
        QVERIFY2(alike(opening, openingReference), qPrintable(described(opening)));

        mark = sound.mark();
        click(x, tongueOf(*w) + tip);
        x.tool("xdotool", {"mousemove", "0", "0"});
        QVERIFY2(sound.waitForSpeech(mark), "nothing heard after the click on the tip");
        const CapturedSound::Speech hit = sound.speechSince(mark);
        qInfo("%s, the hit: %s", QTest::currentDataTag(), qPrintable(described(hit)));
        QVERIFY2(alike(hit, hitReference), qPrintable(described(hit)));

        // The server had them from the program, once each, and cancelled
        // nobody else's speech for it.
        QVERIFY(loadsTheSpeechLibrary(program.pid()));
        const QList<SpeechClient> mine = programClients().mid(before);
        QCOMPARE(mine.size(), 1);
        const QStringList& sent = mine.front().sent;
        QCOMPARE(sent.count(openingSentence()), 1);
        QCOMPARE(sent.count(hitSentence()), 1);
        for (const QString& line : sent)
            QVERIFY2(!line.contains(QRegularExpression("^(CANCEL|STOP|PAUSE) (ALL|\\d)")),
                     qPrintable(line));
        closeByWindowManager(x, *w);
        QVERIFY(program.waitForEnd(10000));
        QVERIFY2(program.exitCode() == 0, program.output().constData());
    }

    // Without the option or the setting: nothing reaches the server, and the
    // program does not even load its client library.
    void silentWithoutTheOption() {
        const qsizetype before = programClients().size();
        const qint64 mark = sound.mark();
        Child program(QStringLiteral(PAPILOU_PROGRAM), {}, environment(false));
        const std::optional<XWindow> w =
            waitForWindow(x, program.pid(), support::titleOf("formacceuil"));
        QVERIFY(w);
        click(x, tongueOf(*w) + tip);
        x.tool("xdotool", {"mousemove", "0", "0"});
        QVERIFY2(!sound.grewWithin(mark, 3000), "sound without the option");
        QVERIFY(!loadsTheSpeechLibrary(program.pid()));
        QCOMPARE(programClients().size(), before);
        closeByWindowManager(x, *w);
        QVERIFY(program.waitForEnd(10000));
    }

    // Turned on while the program runs, the desktop's screen reader silences
    // it: its own speech cancelled, and nothing more sent; turned off, it
    // speaks again.
    void theScreenReaderSettingSilencesIt() {
        const qsizetype before = programClients().size();
        qint64 mark = sound.mark();
        Child program(QStringLiteral(PAPILOU_PROGRAM), {"--voix"}, environment(false));
        const std::optional<XWindow> w =
            waitForWindow(x, program.pid(), support::titleOf("formacceuil"));
        QVERIFY(w);
        QVERIFY(sound.waitForSpeech(mark));
        QVERIFY(screenReader(true));
        QVERIFY2(waitUntil([&] {
                     const QList<SpeechClient> mine = programClients().mid(before);
                     return mine.size() == 1 && mine.front().sent.contains("CANCEL SELF");
                 }),
                 "the program's speech was not cancelled");
        const qsizetype sentBefore = programClients().mid(before).front().sent.size();
        mark = sound.mark();
        click(x, tongueOf(*w) + tip);
        x.tool("xdotool", {"mousemove", "0", "0"});
        QVERIFY2(!sound.grewWithin(mark, 3000), "sound beside the screen reader");
        QCOMPARE(programClients().mid(before).front().sent.size(), sentBefore);

        QVERIFY(screenReader(false));
        mark = sound.mark();
        click(x, tongueOf(*w) + QPoint(133, 66));
        x.tool("xdotool", {"mousemove", "0", "0"});
        QVERIFY2(sound.waitForSpeech(mark), "silent once the screen reader is off");
        closeByWindowManager(x, *w);
        QVERIFY(program.waitForEnd(10000));
        QVERIFY2(program.exitCode() == 0, program.output().constData());
    }

    // No server answers: the program plays as before, and says so in one
    // French line.
    void withoutASpeechServer() {
        const qint64 mark = sound.mark();
        QProcessEnvironment env = environment(false, "unix_socket:" + home.path() + "/nobody.sock");
        // Under the sanitizers, each allocation's whole stack: the suppression
        // of libspeechd's leak on this road (tests/lsan.supp) needs the
        // frames that glib's hide from the fast unwinder.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
        Child program(QStringLiteral(PAPILOU_PROGRAM), {"--voix"}, env);
        const std::optional<XWindow> w =
            waitForWindow(x, program.pid(), support::titleOf("formacceuil"));
        QVERIFY(w);
        QVERIFY(waitUntil([&] { return program.output().contains('\n'); }));
        click(x, tongueOf(*w) + tip);
        QVERIFY(!sound.grewWithin(mark, 1000));
        closeByWindowManager(x, *w);
        QVERIFY(program.waitForEnd(10000));
        QVERIFY2(program.exitCode() == 0, program.output().constData());
        const QStringList lines =
            QString::fromUtf8(program.output()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().startsWith("Papilou ne lit pas à voix haute") &&
                     lines.front().contains("speech-dispatcher"),
                 qPrintable(lines.front()));
    }
};

int main(int argc, char** argv) {
    PrivateHome home(Sound::Captured);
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
    SpeechServer server(home, bus.environment());
    if (!server.ready()) {
        std::fprintf(stderr, "speech-dispatcher did not start\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    Voice test(x, bus, home, server);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_voice.moc"
