// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "Formhelp.h"
#include "Module1.h"
#include "formpropos.h"
#include "gamecontrols.h"
#include "runtime/conversion.h"
#include "runtime/program.h"
#include "zones.h"

#include <algorithm>

namespace game {

using namespace runtime;

std::vector<ControlDef> zoneLabels(Stacking stacking) {
    std::vector<ControlDef> labels;
    for (const zones::Zone& z : zones::all)
        labels.push_back({.name = z.name,
                          .kind = Kind::Label,
                          .rect = {z.left, z.top, z.width, z.height},
                          .container = pctlangue.name,
                          .background = Background::Transparent});
    if (stacking == Stacking::HighestNumberOnTop)
        std::reverse(labels.begin(), labels.end());
    return labels;
}

std::vector<MenuDef> menus() {
    return {
        {mnufich, "&Fichier", {{mnuquitter, "&Quitter"}}},
        {mnuhelp, "&?", {{mnuprop, "A &propos"}, {mnuaide, "&Aide"}}, helpMenuName},
    };
}

void zone_Click(Form& w, int n) {
    if (zones::sensitive(n))
        Module1::zonesensible(w);
    else
        Module1::zoneinsensible(w);
}

void bindCommon(std::vector<Binding>& bindings, Form& (*window)(), std::vector<int> except) {
    for (int n = 1; n <= zones::count; ++n)
        if (std::find(except.begin(), except.end(), n) == except.end())
            bindings.push_back(
                {zones::number(n).name, Event::Click, [window, n] { zone_Click(window(), n); }});
    bindings.push_back({Timer1.name, Event::Timer, [window] { Timer1_Timer(window()); }});
    bindings.push_back({Timer2.name, Event::Timer, [window] { Timer2_Timer(window()); }});
    bindings.push_back({Timer3.name, Event::Timer, [window] { Timer3_Timer(window()); }});
    bindings.push_back({mnuquitter, Event::Click, mnuquitter_Click});
    bindings.push_back({mnuprop, Event::Click, [window] { mnuprop_Click(window()); }});
    bindings.push_back({mnuaide, Event::Click, [window] { mnuaide_Click(window()); }});
}

// The end of one showing of the sweet-zone picture.
void Timer1_Timer(Form& w) {
    w.control(Picture2).setVisible(false);
    w.control(Timer2).setEnabled(true);
    Module1::compteur = addInteger(Module1::compteur, 1);
    w.control(Timer1).setEnabled(false);
    if (Module1::compteur == 4) {
        w.control(Timer2).setEnabled(false);
        Module1::compteur = 0;
    }
}

// The end of a gap between two showings.
void Timer2_Timer(Form& w) {
    w.control(Picture2).setVisible(true);
    w.control(Timer1).setEnabled(true);
    w.control(Timer2).setEnabled(false);
}

// The end of the yellow highlight.
void Timer3_Timer(Form& w) {
    w.control(lbllangue).setBackColor(buttonFace);
    w.control(lblMarche).setBackColor(buttonFace);
}

void mnuquitter_Click() {
    End();
}

void mnuprop_Click(Form& w) {
    w.hide();
    formpropos().load();
}

void mnuaide_Click(Form& w) {
    w.hide();
    Formhelp().load();
}

} // namespace game
