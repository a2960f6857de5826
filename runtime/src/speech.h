// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the program says, and when: the rules, in one place, and the
// words they take from the window definitions. What is said goes two ways:
// to a screen reader, through the window's announcer (accessibility.h), and
// to the voice, which reads aloud for a child who cannot read yet. A screen
// reader says a window's title and the focused control's name itself, and is
// not told them again; the voice, heard by a child who sees the screen, says
// what is written on it and the answers, and not what only the ear needs (the
// introduction, the opening hint, the regions and the edge).
//
//   When                                 The screen reader is told       The voice says
//   a window opens, each showing, once   its texts if it is read         its title, then its
//     it is active and its focus told      (readOnOpening), then           texts
//                                          saidOnOpening
//   a control with an introduction       the introduction, once in       -
//     takes the focus                      the run
//   the program shows an announced       its text, then saidAfter        the same
//     label (an answer)
//   an arrow moves the point into        the region's name               -
//     another region
//   a press meets the edge of the        the region, then the edge word  -
//     picture
//   a button or menu entry takes the     - (a screen reader says it)     its name
//     focus from the keyboard
//   the pointer moves onto a button or   -                               its name, once it has
//     menu entry and rests there                                           rested (dwellMs)
//   the window leaves the screen         -                               stops, if it was
//                                                                          saying the window's own
//
// Nothing is said from a window that is not on the screen. A window's texts
// are those of its labels outside picture boxes and visible at load, from the
// top down and from the left along a line. What the events of one moment
// (one turn of the event loop) give the voice is one sentence, a repeat of
// the words just before it left out; a new sentence cuts the voice's own last
// one short. While the desktop's screen reader is on, the voice says nothing,
// and turned on, it stops at once.
//
// What a screen reader reads of a box played from the keyboard, when asked
// where it is (its description): the region of the point, then the last
// answer since the load.
#pragma once

#include "runtime/clock.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class QAction;
class QWidget;

namespace runtime::detail {

class Announcer;
class KeyboardPoint;
struct LoadedForm;
struct PointMove;

// How long the pointer rests on a button or menu entry before the voice says
// its name, on the timers' clock.
inline constexpr int dwellMs = 400;

// The voice: the speech server in the program, a recorder in the tests.
class Voice {
public:
    virtual ~Voice() = default;
    // Said at once; the voice's own last sentence, if it is still being said,
    // is cut short, and nobody else's.
    virtual void say(const QString& text) = 0;
    // The voice's own speech stops; that of any other program goes on.
    virtual void stop() = 0;
};

class WindowSpeech;

// The run's side: the texts heard once in the run, and the voice with the
// desktop's screen reader setting. One for the program's run.
class Speech : public QObject {
public:
    Speech();
    ~Speech() override;

    // The voice on for the rest of the run: made by make once the desktop's
    // screen reader is known to be off, and never while it is on. Unless
    // told otherwise (screenReaderTurned), the desktop's setting is followed
    // from now on.
    void speakAloud(std::function<std::unique_ptr<Voice>()> make, bool followTheDesktop = true);
    bool speaksAloud() const { return bool(makeVoice_); }
    // The desktop's screen reader turned on or off.
    void screenReaderTurned(bool on);

    // True the first time in the run that a text heard once is to be heard.
    bool firstHearing(const QString& text) { return heardOnce_.insert(text).second; }

private:
    friend class WindowSpeech;
    enum class Reader { Unknown, Off, On };

    // What a window gives the voice, said with what the same moment gives.
    void toVoice(const WindowSpeech* from, const QString& text);
    // The window leaves the screen, or goes.
    void left(const WindowSpeech* from);
    void flush();
    void sayNow(const QString& text);

    std::function<std::unique_ptr<Voice>()> makeVoice_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<QObject> setting_; // the desktop's setting, followed
    Reader reader_ = Reader::Unknown;
    QStringList moment_; // said in this turn, not yet to the voice
    const WindowSpeech* momentFrom_ = nullptr;
    QString held_;                           // said before the setting was known
    const WindowSpeech* speaking_ = nullptr; // whose sentence the voice said last
    bool flushing_ = false;
    std::set<QString> heardOnce_;
};

// One window's side: what it says, built from its definition with the
// window; a child of the window, which goes with it.
class WindowSpeech : public QObject {
public:
    WindowSpeech(LoadedForm& form, Speech& run, Clock& clock);
    ~WindowSpeech() override;

    // The program showed a control of the window, shown already or not.
    void shown(const std::string& control, QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opened();
    void moved(const PointMove& move);
    void toScreenReader(const QString& text);
    void toVoice(const QString& text);
    // What the point's box tells when asked, anew if it has changed.
    void tell();
    // The voice's part in buttons and menus, with the voice on only.
    void listenToCaptions(LoadedForm& form);
    void menuEntryHighlighted(QWidget* menu, QAction* entry);
    void dwellOn(QObject* control, QAction* entry);
    void stopDwelling();
    void dwelt();

    Speech& run_;
    QWidget& window_;
    Announcer* announcer_ = nullptr; // null if the window tells a screen reader nothing
    KeyboardPoint* point_ = nullptr;
    QWidget* box_ = nullptr; // the point's picture box
    QString title_;
    QStringList texts_;
    QString toldAsItOpens_; // to the screen reader
    bool opened_ = false;
    std::map<std::string, QString> answers_; // announced labels, with what follows them
    std::map<QObject*, QString> introductions_;
    QString lastAnswer_;
    // With the voice on: the names of the buttons and of the menu entries,
    // where the pointer last moved in each menu, and what it rests on.
    std::map<QObject*, QString> captions_;
    std::map<QAction*, QString> entries_;
    std::map<QObject*, QPoint> pointer_;
    std::unique_ptr<TimerSlot> dwell_;
    QPointer<QObject> dwelling_;
    QPointer<QAction> dwellingEntry_;
};

// The window's speech, made as the last step of its build; a definition that
// asks for words it cannot have is the runtime's error.
void buildSpeech(LoadedForm& form);

} // namespace runtime::detail
