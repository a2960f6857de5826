// SPDX-License-Identifier: GPL-3.0-or-later
// A real screen reader for the display tests: Orca, speaking through
// speech-dispatcher and espeak-ng into a null sound device, in a home of its
// own (speechserver.h), with what it speaks read back from its debug file.
#pragma once

#include "atspibus.h"
#include "child.h"
#include "speechserver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

namespace display {

class ScreenReader {
public:
    // Turns the screen reader setting on over the bus's session, as a
    // desktop does, then starts the speech server and the screen reader;
    // check ready() after.
    ScreenReader(const AtSpiBus& bus, const PrivateHome& home);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Up once it has said its first words.
    bool ready();
    QString failure() const { return failure_; }
    // Everything it has spoken so far, one utterance to an entry, with runs
    // of spaces folded into one; and with the time it began to speak each,
    // on the machine's clock.
    QStringList spoken() const;
    struct Utterance {
        QString text;
        QTime at;
    };
    QList<Utterance> utterances() const;
    // Its own output, for a failure's message.
    QString output() { return orca_ ? QString::fromUtf8(orca_->output()) : QString(); }
    // The speech server it speaks through, and what its clients sent it.
    const SpeechServer& speechServer() const { return *speech_; }

private:
    QString debugFile_;
    std::unique_ptr<SpeechServer> speech_;
    std::unique_ptr<Child> orca_;
    QString failure_;
};

} // namespace display
