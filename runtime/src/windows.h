// SPDX-License-Identifier: GPL-3.0-or-later
// Every window the program has loaded, from its load to its destruction, and
// the state it is in. One rule binds them: the program's handlers hide the
// old window and load the next, so that as they see it one window is loaded;
// on the screen the old one stays until the new one has been drawn, so that
// the desktop never shows between the two.
//
// The states, as the program sees the window, then on the screen:
//
//   Hidden            loaded, not shown       off the screen
//   Showing           loaded, shown           on the screen, not yet drawn
//   Shown             loaded, shown           on the screen, drawn
//   HiddenOnScreen    loaded, hidden          still on the screen
//   UnloadedOnScreen  unloaded                still on the screen
//   Discarded         unloaded                off the screen, to be destroyed
//
// The transitions the program makes:
//
//   load     -> Hidden
//   show     Hidden -> Showing, to be made active once it is drawn
//            HiddenOnScreen -> Shown; it, and a window Showing or Shown, is
//            made active at once, being on the screen already
//   drawn    Showing -> Shown, made active: its first Expose has been handled,
//            or 100 ms have passed without one, as on a desktop nobody sees
//   hide     Showing, Shown, HiddenOnScreen -> HiddenOnScreen while a handler
//            runs, else Hidden
//   unload   Hidden -> Discarded
//            Showing, Shown, HiddenOnScreen -> UnloadedOnScreen while a handler
//            runs, else Discarded
//   settle   once no handler runs and no window is Showing:
//            HiddenOnScreen -> Hidden, UnloadedOnScreen -> Discarded, and the
//            Discarded windows are destroyed from the event loop
//   now      when the program ends or shows an error: HiddenOnScreen and
//            UnloadedOnScreen leave the screen at once, whatever is Showing
//
// An unloaded window runs no handler and its timers are stopped, but its
// widgets live on until it is destroyed: the handler that unloaded it may
// still be running in them.
//
// A switch, "Cacher la solution": the solution window's handler hides it
// (Shown -> HiddenOnScreen) and loads the main window (-> Hidden), whose Load
// handler unloads the solution window (-> UnloadedOnScreen) and shows itself
// (-> Showing). The handler returns; the main window is drawn (-> Shown, made
// active), and the solution window leaves the screen (-> Discarded) and is
// destroyed.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace runtime {
class Form;
}

namespace runtime::detail {

struct LoadedForm;

class Windows : public QObject {
public:
    enum class State { Hidden, Showing, Shown, HiddenOnScreen, UnloadedOnScreen, Discarded };

    // handlerRunning tells whether a handler of the program is running: a
    // switch goes on only once the outermost one has returned.
    explicit Windows(std::function<bool()> handlerRunning);
    ~Windows() override;
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // Loaded as Hidden, and held until it is destroyed.
    LoadedForm& add(std::unique_ptr<LoadedForm> form);
    void show(LoadedForm& form);
    void hide(LoadedForm& form);
    // Stops the window's timers; from now on it runs no handler.
    void unload(LoadedForm& form);
    // Goes on with the switch; with now, every window hidden or unloaded
    // leaves the screen at once.
    void settle(bool now = false);
    // The unloaded windows, once the event loop is over.
    void destroyDiscarded();

    State state(const LoadedForm& form) const;
    static bool loaded(State state) {
        return state != State::UnloadedOnScreen && state != State::Discarded;
    }
    static bool shown(State state) { return state == State::Showing || state == State::Shown; }
    bool loaded(const LoadedForm& form) const { return loaded(state(form)); }
    bool shown(const LoadedForm& form) const { return shown(state(form)); }
    // The loaded window of that form; null if it is not loaded.
    LoadedForm* loadedOf(const Form& form) const;
    // The loaded windows, in the order they were loaded.
    std::vector<LoadedForm*> loadedForms() const;
    int loadedCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<LoadedForm> form;
        State state;
    };
    Entry& entryOf(const LoadedForm& form);
    // The window's first Expose has been handled, or its time is up.
    void drawn(QWidget* window);
    bool awaitingDrawing() const;
    void destroyLater();

    std::function<bool()> handlerRunning_;
    std::vector<Entry> entries_;
    bool destroyPending_ = false;
};

} // namespace runtime::detail
