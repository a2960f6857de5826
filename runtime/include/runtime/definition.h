// SPDX-License-Identifier: GPL-3.0-or-later
// Window definitions, read by Form::load: a window's frame, menus and
// controls as data, in twips (1440 to the inch, 15 to a pixel at 96 dpi),
// and the handlers bound to its events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace runtime {

// A colour: blue, green and red in the three low bytes, red lowest; a value
// with the top bit set names a system colour by its index in the low byte.
using Color = std::uint32_t;
inline constexpr Color yellow = 0x0000FFFF;
inline constexpr Color buttonFace = 0x8000000F;

enum class Kind { PictureBox, Label, CommandButton, Timer };
enum class Border { None, Sunken };
enum class Background { Opaque, Transparent };
enum class Placement { Manual, SystemDefault };

struct Font {
    const char* family = nullptr; // null: the runtime's default font
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The program's own fonts: that of its buttons and menus, and the families
// that stand in, in turn, for one that is not installed.
struct StandIns {
    const char* family;
    std::vector<const char*> by;
};
struct Fonts {
    Font standard = {}; // no family: Qt's own
    std::vector<StandIns> standIns = {};
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A point of a picture, in its pixels from the top-left corner.
struct Point {
    int x = 0;
    int y = 0;
};

// A named part of a picture played from the keyboard: the rectangles it is
// made of, in pixels of the box's client area, and how a sentence says that
// a point lies there ("sur le milieu de la langue"); null for its name.
struct Region {
    const char* name;
    std::vector<Rect> rects;
    const char* where = nullptr;
};

struct ControlDef {
    const char* name;
    Kind kind;
    Rect rect = {};                  // inside the container's client area
    const char* text = "";           // caption; "&" marks the access key
    const char* container = nullptr; // null: the window's client area
    Font font = {};
    Border border = Border::None;
    Background background = Background::Opaque;
    bool wordWrap = false;
    bool visible = true;
    bool enabled = true;           // for a timer: ticking from the load on
    int interval = 0;              // timer period in ms
    const char* picture = nullptr; // resource name of the picture, e.g. ":/art/x.bmp"
    int tabIndex = -1;             // place in the tab order; -1: never takes the focus
    bool isDefault = false;        // the window's default button: Enter clicks it
    // What assistive technology is told. The name: null for the caption
    // without its "&"; never the control's own name.
    const char* accessibleName = nullptr;
    const char* description = nullptr;
    // A label: assistive technology hears its text each time the program
    // shows it, shown already or not, then saidAfter: what the eye sees at
    // that moment. In saidAfter, "%1" stands for where the point of the
    // window's picture played from the keyboard is, as its region says it.
    bool announced = false;
    const char* saidAfter = nullptr;
    // Heard once in the program's run, the first time a control with this
    // text takes the focus, after the control itself: what it shows and how
    // it is played.
    const char* introduction = nullptr;
    // A picture box played from the keyboard: while it has the focus the
    // arrows move a point over its client area from here (in pixels), and
    // Space clicks there as the mouse would.
    std::optional<Point> keyboardPoint = {};
    // What assistive technology calls that point, an object of its own
    // inside the picture where its cross is; null: "point".
    const char* pointName = nullptr;
    // Where that point is, in words: the first region that holds it names
    // it; a move into another region is heard, and so is a press that meets
    // the edge of the picture. A click of the mouse in the box puts the point
    // there. The box's description tells the region, then the last text its
    // window's labels announced.
    std::vector<Region> regions = {};
};

struct MenuItemDef {
    const char* name;
    const char* caption;
};

struct MenuDef {
    const char* name;
    const char* caption;
    std::vector<MenuItemDef> items;
    // What assistive technology calls the title: null for the caption
    // without its "&".
    const char* accessibleName = nullptr;
};

enum class Event { Load, Click, Timer };

// A control that the program's handlers reach by its name, of the kind they
// take it for.
struct ControlRef {
    const char* name;
    Kind kind;
};

// One handler bound to one event of one control (or of the window itself, for
// Load, with the window's own name). Checked when the window is built.
struct Binding {
    const char* control;
    Event event;
    std::function<void()> handler;
};

struct WindowDef {
    const char* name;
    const char* title;
    int clientWidth; // twips, inside the frame and below the menu bar
    int clientHeight;
    int left; // design position of the client area, twips from the screen's corner
    int top;
    Placement placement = Placement::Manual;
    std::vector<MenuDef> menus = {};
    std::vector<ControlDef> controls = {}; // stacking order: first listed is topmost
    // A window that is read rather than played: the texts of its labels, in
    // order, are announced as the window opens, after its title and the
    // control that has the focus.
    bool readOnOpening = false;
    // Heard each time the window opens, after its title, its focus and the
    // texts read: what the eye finds at once and the ear does not.
    const char* saidOnOpening = nullptr;
    // The controls that the window's handlers, and what they call, reach by
    // name: a window without one of them, or with one of another kind, is a
    // faulty definition as soon as it is built, not at the first click.
    std::vector<ControlRef> reached = {};
    std::function<std::vector<Binding>()> bindings = {};
};

} // namespace runtime
