// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice.h"

#include "probed.h"
#include "screen.h"
#include "speechserver.h"
#include "titles.h"
#include "xwindows.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

namespace bench {

namespace {

// The first sample louder than silence written into the sound file past a
// mark, polled without a pause: whether it has come yet.
class FirstSound {
public:
    explicit FirstSound(const QString& file) : file_(file) {}
    void markNow() { mark_ = QFileInfo(file_).size() & ~qint64(1); }
    bool heard() {
        QFile f(file_);
        if (!f.open(QIODevice::ReadOnly) || f.size() <= mark_ || !f.seek(mark_))
            return false;
        const QByteArray bytes = f.read(f.size() - mark_);
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        for (qsizetype k = 0; k < bytes.size() / 2; ++k)
            if (std::abs(int(samples[k])) > 328)
                return true;
        return false;
    }

private:
    QString file_;
    qint64 mark_ = 0;
};

// The file as it is once the server has been still for a while: the last
// run's speech said whole, so that it is not taken for the next one's.
void waitUntilStill(const QString& file) {
    qint64 size = -1;
    for (int still = 0; still < 5; QThread::msleep(40)) {
        const qint64 now = QFileInfo(file).size();
        still = now == size ? still + 1 : 0;
        size = now;
    }
}

// One start of the program: from its first paint (the window's colour at the
// middle of its client area) to the first sound.
double paintToSound(const bench::Launch& launch, QPoint at, const QColor& drawn,
                    const QColor& empty, FirstSound& sound) {
    if (!display::waitUntil([&] { return display::pixel(at) == empty; }, 5000))
        return -1;
    sound.markNow();
    display::Child child(launch.program, {}, launch.environment);
    const long long start = monotonicNs();
    long long painted = -1;
    while (monotonicNs() - start < 10'000'000'000LL && child.running()) {
        if (painted < 0 && display::pixel(at) == drawn)
            painted = monotonicNs();
        if (sound.heard())
            return painted < 0 ? -1 : (monotonicNs() - painted) / 1e6;
    }
    return -1;
}

// One bare client saying the sentence: from its start to the first sound.
double clientToSound(const QString& sentence, const QProcessEnvironment& environment,
                     FirstSound& sound) {
    sound.markNow();
    const long long start = monotonicNs();
    display::Child client(QStringLiteral("spd-say"), {"--language", "fr", "--", sentence},
                          environment);
    while (monotonicNs() - start < 10'000'000'000LL)
        if (sound.heard())
            return (monotonicNs() - start) / 1e6;
    return -1;
}

} // namespace

VoiceTimes voiceTimes(const display::XSession& x, const QString& program, int paintRuns,
                      int soundRuns) {
    VoiceTimes times;
    // The home, its sound device and the speech server, for this figure
    // alone: it is taken after the others.
    display::PrivateHome home(display::Sound::Captured);
    QTemporaryDir off, on;
    QFile setting(on.filePath("papilou.conf"));
    if (!home.ready() || !off.isValid() || !on.isValid() || !setting.open(QIODevice::WriteOnly) ||
        setting.write("[General]\nvoix=true\n") < 0)
        return times;
    setting.close();
    const QProcessEnvironment environment = x.environment();
    display::SpeechServer server(home, environment);
    if (!server.ready())
        return times;
    times.ready = true;
    // The program with the voice on and off: the school's setting or none,
    // the same home and server for both.
    QProcessEnvironment voiced = environment;
    voiced.insert("XDG_CONFIG_DIRS", on.path());
    QProcessEnvironment silent = environment;
    silent.insert("XDG_CONFIG_DIRS", off.path());
    const Launch withVoice{program, voiced, solutionTitle()};
    const Launch without{program, silent, solutionTitle()};
    times.paints = firstPaints(x, withVoice, without, paintRuns);
    waitUntilStill(home.soundFile());

    // Where the window is drawn, and the desktop there without it.
    QPoint at;
    QColor drawn;
    {
        display::Child child(program, {}, silent);
        const auto w = display::waitForWindow(x, child.pid(), solutionTitle());
        if (!w)
            return times;
        QThread::msleep(300);
        at = w->client.center();
        drawn = display::pixel(at);
    }
    QThread::msleep(300);
    const QColor empty = display::pixel(at);
    QString sentence = solutionTitle();
    for (const runtime::ControlDef& c : formacceuilDefinition().controls)
        if (QLatin1String(c.name) == QLatin1String("lbllclick"))
            sentence += ' ' + QString::fromUtf8(c.text);
    FirstSound sound(home.soundFile());
    for (int k = 0; k < soundRuns; ++k) {
        double program = 0, client = 0;
        const auto takeProgram = [&] {
            program = paintToSound(withVoice, at, drawn, empty, sound);
            waitUntilStill(home.soundFile());
        };
        const auto takeClient = [&] {
            client = clientToSound(sentence, environment, sound);
            waitUntilStill(home.soundFile());
        };
        if (k % 2 == 0) {
            takeProgram();
            takeClient();
        } else {
            takeClient();
            takeProgram();
        }
        if (program > 0 && client > 0) {
            times.toTitle << program;
            times.bareClient << client;
        }
    }
    return times;
}

} // namespace bench
