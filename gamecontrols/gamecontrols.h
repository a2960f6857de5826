// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the controls and menu items that both game windows have,
// written once: the windows' definitions name their controls with them, and
// Module1 and the handlers reach the controls through them. Each game window
// lists the controls its handlers reach (sharedReached, and its own), so that
// a control missing from it, or of another kind, stops the window as it is
// built.
#pragma once

#include "runtime/form.h"

#include <vector>

namespace game {

inline constexpr runtime::ControlName<runtime::PictureBox> pctlangue{"pctlangue"};
inline constexpr runtime::ControlName<runtime::PictureBox> Picture2{"Picture2"};
inline constexpr runtime::ControlName<runtime::PictureBox> pctcontent{"pctcontent"};
inline constexpr runtime::ControlName<runtime::PictureBox> pctpascontent{"pctpascontent"};
inline constexpr runtime::ControlName<runtime::Label> lbllclick{"lbllclick"};
inline constexpr runtime::ControlName<runtime::Label> lblMarche{"lblMarche"};
inline constexpr runtime::ControlName<runtime::Label> lbllangue{"lbllangue"};
inline constexpr runtime::ControlName<runtime::CommandButton> cmd1{"cmd1"};
inline constexpr runtime::ControlName<runtime::Timer> Timer1{"Timer1"};
inline constexpr runtime::ControlName<runtime::Timer> Timer2{"Timer2"};
inline constexpr runtime::ControlName<runtime::Timer> Timer3{"Timer3"};

// The solution window's own.
inline constexpr runtime::ControlName<runtime::PictureBox> pct3{"pct3"};
inline constexpr runtime::ControlName<runtime::CommandButton> cmd2{"cmd2"};

// The menus' titles and items.
inline constexpr const char* mnufich = "mnufich";
inline constexpr const char* mnuquitter = "mnuquitter";
inline constexpr const char* mnuhelp = "mnuhelp";
inline constexpr const char* mnuprop = "mnuprop";
inline constexpr const char* mnuaide = "mnuaide";

// What Module1 and the handlers of both windows reach.
inline std::vector<runtime::ControlRef> sharedReached() {
    return {Picture2,  pctcontent, pctpascontent, lbllclick, lblMarche,
            lbllangue, Timer1,     Timer2,        Timer3};
}

} // namespace game
