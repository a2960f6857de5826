// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include "accessibility.h"
#include "engine.h"
#include "keyboardpoint.h"
#include "loadedform.h"
#include "screenreadersetting.h"
#include "text.h"
#include "widgets.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace runtime::detail {

namespace {

// Heard when a press meets the edge of the picture: the point goes no
// further that way. Of the picture, not of the tongue drawn on it.
const char* const edgeWord = "bord de l'image";
// What a point is called where its definition gives it no name.
const char* const pointWord = "point";

// The labels' texts, in the order a reader takes them: from the top, and from
// the left along a line.
QStringList textsToRead(const WindowDef& def) {
    std::vector<const ControlDef*> labels;
    for (const ControlDef& c : def.controls)
        if (c.kind == Kind::Label && c.visible && !c.container && *c.text)
            labels.push_back(&c);
    std::stable_sort(labels.begin(), labels.end(), [](const ControlDef* a, const ControlDef* b) {
        return std::pair(a->rect.top, a->rect.left) < std::pair(b->rect.top, b->rect.left);
    });
    QStringList texts;
    for (const ControlDef* c : labels)
        texts << qs(c->text);
    return texts;
}

// The words of a text, whatever their case and the stop after them.
QString wordsOf(const QString& text) {
    QString words = text.simplified();
    while (!words.isEmpty() && QStringLiteral(".!?").contains(words.back()))
        words.chop(1);
    return words.toCaseFolded();
}

// Texts said as one sentence, each once: one that says again the words just
// before it (the help window's title "Aide", then its heading "AIDE") is
// left out.
QString oneSentence(const QStringList& texts) {
    QStringList kept;
    for (const QString& text : texts)
        if (!text.isEmpty() && (kept.isEmpty() || wordsOf(kept.last()) != wordsOf(text)))
            kept << text;
    return sentences(kept);
}

// The focus that the keyboard, or the program, moves to a control: not the
// one that comes back with its window or from a menu, nor the one that a
// click or an access key gives as it acts on the control at once.
bool givenByTheKeyboard(const QFocusEvent& focus) {
    switch (focus.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

QRect entryGeometry(QObject* menu, QAction* entry) {
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        return bar->actionGeometry(entry);
    if (auto* open = qobject_cast<QMenu*>(menu))
        return open->actionGeometry(entry);
    return {};
}

QAction* highlighted(QObject* menu) {
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        return bar->activeAction();
    if (auto* open = qobject_cast<QMenu*>(menu))
        return open->activeAction();
    return nullptr;
}

} // namespace

Speech::Speech() = default;

Speech::~Speech() = default;

void Speech::speakAloud(std::function<std::unique_ptr<Voice>()> make, bool followTheDesktop) {
    makeVoice_ = std::move(make);
    if (followTheDesktop)
        setting_ = followScreenReaderSetting([this](bool on) { screenReaderTurned(on); });
    else
        screenReaderTurned(false);
}

void Speech::screenReaderTurned(bool on) {
    if (!makeVoice_)
        return;
    reader_ = on ? Reader::On : Reader::Off;
    if (on) {
        // Its own speech only: the screen reader's goes on.
        held_.clear();
        if (voice_ && speaking_)
            voice_->stop();
        speaking_ = nullptr;
        return;
    }
    // Opened as soon as it may speak, so that it is ready for the first
    // sentence.
    if (!voice_)
        voice_ = makeVoice_();
    if (!held_.isEmpty()) {
        sayNow(held_);
        held_.clear();
    }
}

void Speech::toVoice(const WindowSpeech* from, const QString& text) {
    if (!makeVoice_ || text.isEmpty())
        return;
    moment_ << text;
    momentFrom_ = from;
    if (flushing_)
        return;
    flushing_ = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void Speech::flush() {
    flushing_ = false;
    const QString sentence = oneSentence(moment_);
    const WindowSpeech* from = momentFrom_;
    moment_.clear();
    momentFrom_ = nullptr;
    if (sentence.isEmpty())
        return;
    switch (reader_) {
    case Reader::On:
        return;
    case Reader::Unknown:
        // Said once the setting is known to be off; of what comes before,
        // the last sentence, as it would have cut the others short.
        held_ = sentence;
        return;
    case Reader::Off:
        sayNow(sentence);
        speaking_ = from;
        return;
    }
}

void Speech::sayNow(const QString& text) {
    if (!voice_)
        voice_ = makeVoice_();
    if (voice_)
        voice_->say(text);
}

void Speech::left(const WindowSpeech* from) {
    if (momentFrom_ == from) {
        moment_.clear();
        momentFrom_ = nullptr;
    }
    if (speaking_ == from) {
        if (voice_)
            voice_->stop();
        speaking_ = nullptr;
    }
}

WindowSpeech::WindowSpeech(LoadedForm& form, Speech& run, Clock& clock)
    : QObject(form.window.get()), run_(run), window_(*form.window) {
    const WindowDef& def = form.form.definition();
    title_ = qs(def.title);
    texts_ = textsToRead(def);
    toldAsItOpens_ =
        sentences({def.readOnOpening ? texts_.join(' ') : QString(), qs(def.saidOnOpening)});
    bool tellsAScreenReader = def.readOnOpening || def.saidOnOpening;
    QString pointName = qs(pointWord);
    for (const ControlDef& c : def.controls) {
        if (c.keyboardPoint && c.pointName)
            pointName = qs(c.pointName);
        if (c.announced)
            answers_.emplace(c.name, qs(c.saidAfter));
        if (c.introduction) {
            QWidget* w = form.control(c.name)->state->widget;
            introductions_.emplace(w, qs(c.introduction));
            w->installEventFilter(this);
        }
        tellsAScreenReader =
            tellsAScreenReader || c.announced || !c.regions.empty() || c.introduction;
    }
    // A window with something to say to a screen reader gets an announcer.
    if (tellsAScreenReader)
        announcer_ = new Announcer(&window_);
    if ((point_ = form.played)) {
        box_ = &point_->box();
        point_->setName(pointName);
        point_->moved = [this](const PointMove& move) { moved(move); };
        point_->spacePressed = [this](bool repeat) { spacePressed(repeat); };
        box_->installEventFilter(this);
        runEnd_ = clock.makeTimer([this] { runEnded(); });
        tell();
    }
    window_.installEventFilter(this);
    if (run_.speaksAloud()) {
        dwell_ = clock.makeTimer([this] { dwelt(); });
        listenToCaptions(form);
    }
}

WindowSpeech::~WindowSpeech() {
    run_.left(this);
}

void WindowSpeech::toScreenReader(const QString& text) {
    if (announcer_ && !text.isEmpty() && window_.isVisible())
        announcer_->announce(text);
}

void WindowSpeech::toScreenReaderAfter(const QString& text) {
    if (!announcer_ || text.isEmpty() || !window_.isVisible())
        return;
    afterTheMoment_ << text;
    if (afterTheMoment_.size() > 1)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            toScreenReader(sentences(afterTheMoment_));
            afterTheMoment_.clear();
        },
        Qt::QueuedConnection);
}

void WindowSpeech::toVoice(const QString& text) {
    if (window_.isVisible())
        run_.toVoice(this, text);
}

void WindowSpeech::opened() {
    toScreenReader(toldAsItOpens_);
    toVoice(title_);
    for (const QString& text : texts_)
        toVoice(text);
}

void WindowSpeech::shown(const std::string& control, QWidget& widget) {
    const auto found = answers_.find(control);
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (found == answers_.end() || !label)
        return;
    // Where the point is, if it is anywhere in words.
    QString after = found->second;
    if (point_ && after.contains(QLatin1String("%1"))) {
        const QString where = point_->where();
        after = where.isEmpty() ? QString() : after.arg(where);
    }
    const QString heard = sentences({label->text(), after});
    // The box tells it before it is heard, so that the screen reader has it
    // anew when the answer ends; what a run of keys led to is not said over
    // it.
    if (point_) {
        lastAnswer_ = label->text();
        answeredAt_ = point_->at();
        answerOfSpace_ = heard;
        endRun();
        tell();
    }
    toScreenReaderAfter(heard);
    toVoice(heard);
}

void WindowSpeech::moved(const PointMove& move) {
    if (!move.byKey) {
        endRun();
        tell();
        return;
    }
    // From its first move by a key on, the point is the focus, told again at
    // each move; a screen reader says the region as the point takes it. A
    // press the edge wholly stops tells nothing new of the focus: a busy
    // screen reader, flooded with focus events, drops what is announced.
    const bool takesTheFocus = !std::exchange(pointHasTheFocus_, true);
    tell(takesTheFocus || !move.stayed);
    // One announcement a press, whole in itself, even though a screen reader
    // cuts it short at the next press: the last of a run is said again once
    // the run is over.
    QString heard;
    if (move.stopped)
        heard = place(true);
    else if (move.entered && !takesTheFocus)
        heard = point_->region();
    toScreenReader(heard);
    lastStopped_ = move.stopped;
    runGoesOn(Run::Arrows);
}

void WindowSpeech::spacePressed(bool repeat) {
    if (repeat) {
        runGoesOn(Run::HeldSpace);
        return;
    }
    endRun();
    answerOfSpace_.clear();
}

void WindowSpeech::runGoesOn(Run run) {
    if (keyRun_ != run)
        runPresses_ = 0;
    keyRun_ = run;
    ++runPresses_;
    runEnd_->stop();
    runEnd_->start(runEndMs);
}

void WindowSpeech::runEnded() {
    const Run run = std::exchange(keyRun_, Run::None);
    const int presses = std::exchange(runPresses_, 0);
    runEnd_->stop();
    // A single press has been heard whole already.
    if (run == Run::Arrows && presses > 1)
        toScreenReader(place(lastStopped_));
    else if (run == Run::HeldSpace)
        toScreenReader(answerOfSpace_);
}

void WindowSpeech::endRun() {
    keyRun_ = Run::None;
    runPresses_ = 0;
    if (runEnd_)
        runEnd_->stop();
}

QString WindowSpeech::place(bool stopped) const {
    const QString region = point_->region();
    if (!stopped)
        return region;
    return region.isEmpty() ? QString::fromUtf8(edgeWord)
                            : region + QStringLiteral(", ") + QString::fromUtf8(edgeWord);
}

void WindowSpeech::tell(bool moved) {
    // The answer where its sugar fell, and there only.
    const bool answeredHere = !lastAnswer_.isEmpty() && point_->at() == answeredAt_;
    const QString told = sentences({point_->region(), answeredHere ? lastAnswer_ : QString()});
    const bool changed = told != point_->told();
    point_->setTold(told);
    if (pointHasTheFocus_) {
        if (changed || moved)
            toldAsFocus(*point_);
    } else if (changed) {
        toldAnew(*box_);
    }
}

void WindowSpeech::listenToCaptions(LoadedForm& form) {
    const WindowDef& def = form.form.definition();
    for (const ControlDef& c : def.controls) {
        if (c.kind != Kind::CommandButton)
            continue;
        QWidget* button = form.control(c.name)->state->widget;
        captions_.emplace(button, button->accessibleName());
        // Told of the pointer's moves over it, so that a button that appears
        // under a pointer at rest says nothing.
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    if (def.menus.empty())
        return;
    QMenuBar* bar = form.window->menuBar();
    const auto listen = [this](QWidget* menu) {
        menu->installEventFilter(this);
        const auto highlight = [this, menu](QAction* entry) { menuEntryHighlighted(menu, entry); };
        if (auto* open = qobject_cast<QMenu*>(menu))
            connect(open, &QMenu::hovered, this, highlight);
        else
            connect(static_cast<QMenuBar*>(menu), &QMenuBar::hovered, this, highlight);
    };
    listen(bar);
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu)
            continue;
        // The title by the name it has for assistive technology.
        entries_.emplace(title, menu->accessibleName());
        for (QAction* item : menu->actions())
            entries_.emplace(item, item->text().remove('&'));
        listen(menu);
    }
}

void WindowSpeech::menuEntryHighlighted(QWidget* menu, QAction* entry) {
    const auto name = entries_.find(entry);
    if (name == entries_.end())
        return;
    const auto pointer = pointer_.find(menu);
    if (pointer != pointer_.end() && entryGeometry(menu, entry).contains(pointer->second)) {
        dwellOn(menu, entry);
        return;
    }
    // By the keyboard: at once.
    stopDwelling();
    toVoice(name->second);
}

void WindowSpeech::dwellOn(QObject* control, QAction* entry) {
    if (dwelling_ == control && dwellingEntry_ == entry)
        return;
    dwelling_ = control;
    dwellingEntry_ = entry;
    dwell_->stop();
    dwell_->start(dwellMs);
}

void WindowSpeech::stopDwelling() {
    dwelling_ = nullptr;
    dwellingEntry_ = nullptr;
    if (dwell_)
        dwell_->stop();
}

void WindowSpeech::dwelt() {
    QObject* control = dwelling_;
    QAction* entry = dwellingEntry_;
    stopDwelling();
    if (entry) {
        const auto* menu = qobject_cast<const QWidget*>(control);
        if (menu && menu->isVisible() && highlighted(control) == entry)
            toVoice(entries_[entry]);
        return;
    }
    auto* button = qobject_cast<QWidget*>(control);
    if (button && button->isVisible() && button->underMouse())
        toVoice(captions_[button]);
}

bool WindowSpeech::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // F1, the desktop's help key, says the introduction again, at any
        // time, to both.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto found = introductions_.find(watched);
        if (found == introductions_.end() || key->key() != Qt::Key_F1 ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat()) {
            endRun();
            toScreenReader(found->second);
            toVoice(found->second);
        }
        return true;
    }
    case QEvent::FocusOut:
        if (watched == box_)
            endRun();
        return false;
    case QEvent::FocusIn: {
        // Told as the focus as it takes it: the point is the focus again
        // from its next move.
        if (watched == box_) {
            pointHasTheFocus_ = false;
            endRun();
        }
        if (const auto found = introductions_.find(watched);
            found != introductions_.end() && run_.firstHearing(found->second))
            toScreenReaderAfter(found->second);
        const auto caption = captions_.find(watched);
        if (caption != captions_.end() && givenByTheKeyboard(*static_cast<QFocusEvent*>(event)))
            toVoice(caption->second);
        return false;
    }
    case QEvent::MouseMove:
        if (captions_.count(watched))
            dwellOn(watched, nullptr);
        else if (qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
            pointer_[watched] = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    case QEvent::Leave:
        pointer_.erase(watched);
        if (dwelling_ == watched)
            stopDwelling();
        return false;
    case QEvent::MouseButtonPress:
        // The child acts on it: its name is no longer needed.
        if (dwelling_ == watched)
            stopDwelling();
        return false;
    default:
        break;
    }
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        opened_ = false;
        stopDwelling();
        endRun();
        run_.left(this);
        break;
    case QEvent::WindowActivate:
        // After the events of the activation itself, the focus among them:
        // a screen reader that tells a new focus cuts short what it was
        // saying.
        if (!opened_)
            QMetaObject::invokeMethod(
                this, [this] { opened(); }, Qt::QueuedConnection);
        opened_ = true;
        break;
    default:
        break;
    }
    return false;
}

void buildSpeech(LoadedForm& form) {
    for (const ControlDef& c : form.form.definition().controls)
        if (c.saidAfter && qs(c.saidAfter).contains(QLatin1String("%1")) && !form.played)
            throw error(ErrorCode::BadDefinition,
                        QStringLiteral("Aucune image jouée au clavier pour %1").arg(qs(c.name)));
    form.speech = new WindowSpeech(form, form.engine.speech(), form.engine.clock());
}

} // namespace runtime::detail
