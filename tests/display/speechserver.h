// SPDX-License-Identifier: GPL-3.0-or-later
// The speech server of the display tests and benchmarks: speech-dispatcher
// with espeak-ng's French voice, in a home of their own, its sound taken by
// no device (the screen reader's round) or written into a file, and what its
// clients sent it read back from its own log.
#pragma once

#include "child.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace display {

// Where the speech server's sound goes: a sound device that takes it and
// plays nothing (without a sound card the server would stop a screen reader
// after its first sentence), or that device with the sound also written,
// one utterance after another, into the home's sound file.
enum class Sound { Discarded, Captured };

// HOME, XDG_RUNTIME_DIR and the XDG directories of this process and of all
// it starts, made private before any of them: no other screen reader on the
// machine meets the ones started here, nor their speech server, and no
// speech server is started behind the tests' back (a client's library would
// start one for a program that finds none).
class PrivateHome {
public:
    explicit PrivateHome(Sound sound = Sound::Discarded);
    bool ready() const { return ready_; }
    QString path() const { return dir_.path(); }
    // The captured sound: 16-bit samples, mono, 22050 a second.
    QString soundFile() const { return path() + "/sound.raw"; }
    // The speech server's own account of what its clients sent it.
    QString speechLog() const { return path() + "/speech-log/speech-dispatcher.log"; }

private:
    QTemporaryDir dir_;
    bool ready_ = false;
};

// One client's connection to the server, as its log tells it: the name the
// client gave, and the commands and texts it sent, one line each.
struct SpeechClient {
    QString name;
    QStringList sent;
};

class SpeechServer {
public:
    // Started in the foreground for as long as this lives, so that it is
    // one of the tests' own children.
    SpeechServer(const PrivateHome& home, const QProcessEnvironment& environment);
    ~SpeechServer();
    // Up once it answers a client.
    bool ready();
    bool running() const { return server_->running(); }
    // Every connection so far, in order.
    QList<SpeechClient> clients() const;

private:
    QString log_;
    QString socket_;
    std::unique_ptr<Child> server_;
};

// What the server said into the sound file, from a place in it on.
class CapturedSound {
public:
    explicit CapturedSound(const QString& file) : file_(file) {}
    // Where the file ends now, in bytes.
    qint64 mark() const;
    // Waits until the file has grown past the mark, then stayed as it is for
    // quietMs: an utterance said whole. False if it did not grow in time.
    bool waitForSpeech(qint64 mark, int quietMs = 1500, int timeoutMs = 20000) const;
    // Whether it grew past the mark within the time.
    bool grewWithin(qint64 mark, int ms) const;
    // The speech in it from the mark on: from its first to its last sample
    // louder than silence, in seconds, and its loudness there, the root mean
    // square of its samples in dB below full scale.
    struct Speech {
        double seconds = 0;
        double loudnessDb = -120;
    };
    Speech speechSince(qint64 mark) const;

private:
    QString file_;
};

} // namespace display
