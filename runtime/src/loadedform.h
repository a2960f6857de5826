// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded window as the runtime keeps it: its widgets, its controls' state
// and its handlers.
#pragma once

#include "runtime/clock.h"
#include "runtime/form.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

namespace runtime::detail {

class Engine;
class FormWindow;
class KeyboardPoint;
class WindowSpeech;

// What the runtime knows of one control of a loaded window.
struct ControlState {
    LoadedForm& owner;
    std::string name;
    Kind kind;
    bool visible = true;
    QPointer<QWidget> widget = {}; // the control itself (for a picture box, its frame)
    QPointer<QWidget> client = {}; // where a picture box holds its children
    Color backColor = buttonFace;
    // Timers only.
    std::unique_ptr<TimerSlot> slot = {};
    int interval = 0;
    bool enabled = false;
};

// One control: its state, and the handle that the program's handlers use,
// which refers to the state and so goes before it.
struct ControlEntry {
    std::unique_ptr<ControlState> state;
    std::unique_ptr<Control> handle;
};

// One load of a window, from its load to its destruction; which state it is
// in, the window's life, is for Windows to say (windows.h).
struct LoadedForm {
    LoadedForm(Engine& engine, Form& form);
    ~LoadedForm();
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;

    Engine& engine;
    Form& form;
    // Made by the builder, and from then on the window's own. Declared before
    // the controls so that their timers stop before the widgets go.
    std::unique_ptr<FormWindow> window;
    std::vector<ControlEntry> controls;
    std::map<std::pair<std::string, Event>, std::function<void()>, std::less<>> handlers;
    std::map<std::string, QAction*, std::less<>> menuItems;
    std::vector<QWidget*> tabOrder;
    // What the window says (speech.h). A child of the window, which goes
    // with it.
    WindowSpeech* speech = nullptr;
    // The point of its picture played from the keyboard; null in a window
    // without one. Its picture box's own.
    KeyboardPoint* played = nullptr;
    // The outer position the program asked for, twips.
    std::optional<float> top;
    std::optional<float> left;

    ControlEntry* control(std::string_view name);
    void stopTimers();
    // The focus to the first control of the tab order that can take it.
    void focusFirst();
    // A control about to be hidden with the focus in it gives the focus to
    // the picture played from the keyboard, if the window has one that can
    // take it, so that the focus stays in the game rather than go on down
    // the tab order.
    void focusAwayFrom(QWidget& leaving);
};

} // namespace runtime::detail
