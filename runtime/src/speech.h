// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the program says, and when: the rules, in one place, and the
// words they take from the window definitions. What is said goes two ways:
// to a screen reader, through the window's announcer (accessibility.h), and
// to the voice, which reads aloud for a child who cannot read yet. A screen
// reader says a window's title and the focused control's name itself, and is
// not told them again; the voice, heard by a child who sees the screen, says
// what is written on it and the answers, and not what only the ear needs (the
// introduction but when F1 asks for it, the opening hint, the regions and the
// edge).
//
//   When                                 The screen reader is told       The voice says
//   a window opens, each showing, once   its texts if it is read         its title, then its
//     it is active and its focus told      (readOnOpening), then           texts
//                                          saidOnOpening
//   a control with an introduction       the introduction, once in       -
//     takes the focus                      the run
//   F1 on a control with an              the introduction again          the same
//     introduction
//   the program shows an announced       its text, then saidAfter        the same
//     label (an answer)
//   an arrow moves the point into        the region's name               -
//     another region
//   a press meets the edge of the        the region, then the edge word  -
//     picture
//   a run of arrow presses ends (a held  the region, and the edge word   -
//     arrow let go, quick presses then     if the last press met it
//     runEndMs without one)
//   a held Space is let go (runEndMs     the answer of its press again   -
//     after its last repeat)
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
// and turned on, it stops at once. The screen reader is told an answer, and
// an introduction, once their moment is over, after the focus its handler
// moved, and what one moment gives it so is one announcement.
//
// What a screen reader reads of a box played from the keyboard, and of its
// point, when asked where it is (their description): the region of the
// point, then the last answer since the load if the point is where that
// answer's sugar fell. From its first move by a key after the box took the
// focus, the point is the focus: told so at every move, so that a magnifier
// keeps it in view, and a screen reader says the region that move enters as
// the point takes the focus, rather than as an announcement.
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
// How long after the last press of a run a key's run is over, on the
// timers' clock: what it led to is then said whole, after the screen
// reader's echo of the last press, which cuts short what it was saying,
// and held keys repeat far faster (every 40 ms or so).
inline constexpr int runEndMs = 500;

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
    // What a run of presses of the point's keys leads to, said when it ends.
    enum class Run { None, Arrows, HeldSpace };

    void opened();
    void moved(const PointMove& move);
    void spacePressed(bool repeat);
    void runGoesOn(Run run);
    void runEnded();
    void endRun();
    // Where the point is, and the edge if the last press met it.
    QString place(bool stopped) const;
    void toScreenReader(const QString& text);
    // Once the moment is over: after the focus its events have moved, which
    // would cut the text short, in one announcement with the rest of the
    // moment's, which would cut each other short.
    void toScreenReaderAfter(const QString& text);
    void toVoice(const QString& text);
    // What the point and its box tell when asked, anew if it has changed,
    // and the point told as the focus again if it has moved and has it.
    void tell(bool moved = false);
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
    QStringList afterTheMoment_;
    bool opened_ = false;
    std::map<std::string, QString> answers_; // announced labels, with what follows them
    std::map<QObject*, QString> introductions_;
    // The last answer: the label's text, where the point was then; and all
    // that was said of the answer of the last press of Space, if it gave one.
    QString lastAnswer_;
    QPoint answeredAt_;
    QString answerOfSpace_;
    // The point is the focus for assistive technology, rather than its box.
    bool pointHasTheFocus_ = false;
    std::unique_ptr<TimerSlot> runEnd_;
    Run keyRun_ = Run::None;
    int runPresses_ = 0;
    bool lastStopped_ = false;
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
