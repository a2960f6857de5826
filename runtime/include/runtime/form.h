// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and their controls, as the program's handlers see them.
#pragma once

#include "definition.h"
#include "error.h"

#include <string>
#include <string_view>

namespace runtime {

namespace detail {
struct ControlState;
struct LoadedForm;
class Engine;
} // namespace detail

// A control's name and the kind the program takes it for, declared once and
// used by the window definitions (name), their lists of the controls reached
// (WindowDef::reached) and the handlers (Form::control).
template <class C> struct ControlName {
    const char* name;
    constexpr operator ControlRef() const { return {name, C::kind}; }
};

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const std::string& name() const;
    bool visible() const;
    // A hidden control is not drawn and takes no clicks.
    void setVisible(bool visible);

    // Made by the runtime when it builds a window, over the state it keeps.
    explicit Control(detail::ControlState& state) : d(state) {}

protected:
    detail::ControlState& d;
};

class PictureBox : public Control {
public:
    static constexpr Kind kind = Kind::PictureBox;
    using Control::Control;
};

class Label : public Control {
public:
    static constexpr Kind kind = Kind::Label;
    using Control::Control;
    Color backColor() const;
    void setBackColor(Color color);
    std::string caption() const;
};

class CommandButton : public Control {
public:
    static constexpr Kind kind = Kind::CommandButton;
    using Control::Control;
    std::string caption() const;
};

class Timer : public Control {
public:
    static constexpr Kind kind = Kind::Timer;
    using Control::Control;
    bool enabled() const;
    // True: a tick every interval, the first one an interval from now; enabling
    // a running timer leaves its period alone. False: no tick, not even a due one.
    void setEnabled(bool enabled);
    int interval() const;
};

// A window: one named instance for each definition, made on first reference and
// loaded, shown, hidden and unloaded by the program's handlers.
class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form();

    const std::string& name() const;
    const WindowDef& definition() const { return def_; }
    bool loaded() const;
    bool shown() const;

    // Builds a new window from its definition and runs its Load handler;
    // nothing if it is already loaded.
    void load();
    // Stops the window's timers and handlers at once; nothing if it is not
    // loaded. The handler that calls it may go on to its end.
    void unload();
    // Shown and hidden at once as the program sees it (shown(), its clicks).
    // When a window hidden or unloaded leaves the screen, and when one shown
    // is made active, is the story of a switch, told once at the top of
    // runtime/src/windows.h.
    void show();
    void hide();

    // Outer position and size, frame, title and menu bar included, in twips.
    float top() const;
    float left() const;
    void setTop(float twips);
    void setLeft(float twips);
    int width() const;
    int height() const;

    // The control of that name and kind; a runtime error if there is none.
    template <class C> C& control(std::string_view name) {
        return static_cast<C&>(find(name, C::kind));
    }
    template <class C> C& control(ControlName<C> name) { return control<C>(name.name); }

    // Made by the runtime, once for each definition.
    Form(detail::Engine& engine, const WindowDef& def);

private:
    Control& find(std::string_view name, Kind kind);
    // The loaded window; the not-loaded error if there is none.
    detail::LoadedForm& loadedForm() const;

    detail::Engine& engine_;
    const WindowDef& def_;
    std::string name_;
};

} // namespace runtime
