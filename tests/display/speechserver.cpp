// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechserver.h"

#include "xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cmath>

namespace display {

namespace {

// Makes the parent folders first, since QFile::open does not create them. A mkpath that fails
// shows up as a failed open, and a short write counts as failure too.
bool write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// ALSA's default device in the home: the null device, through the file
// plugin when the sound is captured, every utterance appended in one format.
QByteArray soundDevice(Sound sound, const QString& file) {
    if (sound == Sound::Discarded)
        return "pcm.!default { type null }\n";
    // The plug layer converts whatever format the server plays in to the one speechSince() reads.
    // Without "truncate false", reopening the device would empty the file and leave earlier marks
    // pointing past its end.
    return QStringLiteral("pcm.!default {\n"
                          "    type plug\n"
                          "    slave { pcm \"captured\" format S16_LE rate 22050 channels 1 }\n"
                          "}\n"
                          "pcm.captured {\n"
                          "    type file\n"
                          "    slave.pcm \"null\"\n"
                          "    file \"%1\"\n"
                          "    format \"raw\"\n"
                          "    truncate false\n"
                          "}\n")
        .arg(file)
        .toUtf8();
}

// Must stay equal to the rate written in soundDevice(), or speechSince() reports wrong durations.
constexpr int samplesPerSecond = 22050;
// Louder than this is speech: about -40 dB below full scale.
constexpr int silence = 328;

} // namespace

// An early return leaves ready_ false and the environment untouched, so ready() has to be checked
// before anything is started.
PrivateHome::PrivateHome(Sound sound) {
    if (!dir_.isValid())
        return;
    const QString home = dir_.path();
    const QString runtime = home + "/run";
    // The XDG rules want the runtime directory open to its owner alone.
    if (!QDir().mkpath(runtime) ||
        !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !QDir().mkpath(QFileInfo(speechLog()).path()))
        return;
    // The server logs every line a client sends it from level 5 on.
    ready_ = write(home + "/.asoundrc", soundDevice(sound, soundFile())) &&
             write(home + "/.config/speech-dispatcher/speechd.conf",
                   QStringLiteral("AudioOutputMethod \"alsa\"\n"
                                  "DefaultLanguage \"fr\"\n"
                                  "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                                  "DefaultModule espeak-ng\n"
                                  "LogLevel 5\n"
                                  "LogDir \"%1\"\n")
                       .arg(QFileInfo(speechLog()).path())
                       .toUtf8());
    // Children inherit these, and a QProcessEnvironment copied from the system before this point
    // would still hold the old values.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
    // The speech-dispatcher client library runs this command when it finds no server; /bin/false
    // exits at once, so none appears.
    qputenv("SPEECHD_CMD", "/bin/false");
}

// The socket is looked for under the given environment's XDG_RUNTIME_DIR, so that environment has
// to carry the private home's values. A timeout of 0 keeps the server up while no client is
// connected.
SpeechServer::SpeechServer(const PrivateHome& home, const QProcessEnvironment& environment)
    : log_(home.speechLog()),
      socket_(environment.value("XDG_RUNTIME_DIR") + "/speech-dispatcher/speechd.sock"),
      server_(std::make_unique<Child>(QStringLiteral("speech-dispatcher"),
                                      QStringList{"--run-single", "--timeout", "0"}, environment)) {
}

SpeechServer::~SpeechServer() = default;

// A server that exits ends the wait early, and the second running() turns that into false.
bool SpeechServer::ready() {
    // Its socket, where the clients find it, is made once it listens.
    return waitUntil([&] { return !server_->running() || QFileInfo::exists(socket_); }, 15000) &&
           server_->running();
}

// Reads the whole log afresh at each call; a log that cannot be opened gives an empty list.
QList<SpeechClient> SpeechServer::clients() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "speechd:    Adding client on fd 17", then "17:DATA:|the line", the
    // first of which names the client.
    static const QRegularExpression added(QStringLiteral("Adding client on fd (\\d+)$"));
    static const QRegularExpression data(QStringLiteral(" (\\d+):DATA:\\|(.*)$"));
    static const QRegularExpression named(QStringLiteral("^SET SELF CLIENT_NAME \"?([^\"]*)\"?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<SpeechClient> clients;
    QMap<QString, qsizetype> byFd;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (const QRegularExpressionMatch m = added.match(line); m.hasMatch()) {
            // Descriptor numbers are reused once a connection closes. If fd 17 is added twice,
            // byFd moves from entry 0 to entry 1: later lines go to the new client and the first
            // keeps its own.
            byFd[m.captured(1)] = clients.size();
            clients << SpeechClient{};
        } else if (const QRegularExpressionMatch m = data.match(line);
                   m.hasMatch() && byFd.contains(m.captured(1))) {
            SpeechClient& client = clients[byFd[m.captured(1)]];
            // Each line as the client sent it, without the protocol's CR.
            QString sent = m.captured(2);
            if (sent.endsWith('\r'))
                sent.chop(1);
            if (const QRegularExpressionMatch n = named.match(sent); n.hasMatch())
                client.name = n.captured(1);
            // The line that names the client is kept here as well.
            client.sent << sent;
        }
    }
    return clients;
}

// A file not yet made has size 0, so a mark taken before the first sound is valid.
qint64 CapturedSound::mark() const {
    return QFileInfo(file_).size();
}

bool CapturedSound::grewWithin(qint64 mark, int ms) const {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (QFileInfo(file_).size() > mark)
            return true;
        QThread::msleep(20);
    }
    // One last look, for growth during the final sleep or when ms is 0.
    return QFileInfo(file_).size() > mark;
}

// timeoutMs limits only the wait for the first growth. After that each change restarts the quiet
// period: with 1500 ms, a last growth at 2000 ms returns at about 3500.
bool CapturedSound::waitForSpeech(qint64 mark, int quietMs, int timeoutMs) const {
    if (!grewWithin(mark, timeoutMs))
        return false;
    QElapsedTimer still;
    still.start();
    qint64 size = QFileInfo(file_).size();
    while (still.elapsed() < quietMs) {
        QThread::msleep(50);
        if (const qint64 now = QFileInfo(file_).size(); now != size) {
            size = now;
            still.restart();
        }
    }
    return true;
}

CapturedSound::Speech CapturedSound::speechSince(qint64 mark) const {
    QFile f(file_);
    // Clearing the lowest bit keeps the start on a 2-byte sample: a mark of 4411 reads from 4410.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(mark & ~qint64(1)))
        return {};
    const QByteArray bytes = f.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    // Half a sample at the end, still being written, is dropped.
    const qsizetype count = bytes.size() / 2;
    qsizetype first = -1, last = -1;
    for (qsizetype k = 0; k < count; ++k)
        if (std::abs(int(samples[k])) > silence) {
            if (first < 0)
                first = k;
            last = k;
        }
    if (first < 0)
        return {};
    double sum = 0;
    for (qsizetype k = first; k <= last; ++k)
        sum += double(samples[k]) * samples[k];
    // Pauses between first and last count too. At least one sample there exceeds silence, so rms
    // is above zero and the logarithm finite. For example, 22050 samples with an rms of 3276.8
    // give 1 second at -20 dB.
    const double rms = std::sqrt(sum / double(last - first + 1));
    return {double(last - first + 1) / samplesPerSecond, 20 * std::log10(rms / 32768.0)};
}

} // namespace display
