// SPDX-License-Identifier: GPL-3.0-or-later
// A real screen reader for the display tests: Orca, speaking through
// speech-dispatcher and espeak-ng into a null sound device, in a home of its
// own, with what it speaks read back from its debug file.
#pragma once

#include "atspibus.h"
#include "child.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace display {

// HOME, XDG_RUNTIME_DIR and the XDG directories of this process and of all
// it starts, made private before any of them: no other screen reader on the
// machine meets the ones started here, nor their speech server. A sound
// device that takes the sound and plays nothing: without a sound card the
// speech server would stop the screen reader after its first sentence.
class PrivateHome {
public:
    PrivateHome();
    bool ready() const { return ready_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool ready_ = false;
};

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
    // of spaces folded into one.
    QStringList spoken() const;
    // Its own output, for a failure's message.
    QString output() { return orca_ ? QString::fromUtf8(orca_->output()) : QString(); }

private:
    QString debugFile_;
    std::unique_ptr<Child> speech_;
    std::unique_ptr<Child> orca_;
    QString failure_;
};

} // namespace display
