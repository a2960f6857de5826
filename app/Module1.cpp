// SPDX-License-Identifier: GPL-3.0-or-later
#include "Module1.h"

#include "gamecontrols.h"

namespace Module1 {

std::int16_t compteur = 0;
std::int32_t hautfenetre = 0;
std::int32_t gauchefenetre = 0;

void reponsesensible(runtime::Form& w) {
    w.control(game::lblMarche).setVisible(true);
    w.control(game::lbllangue).setVisible(false);
    w.control(game::Picture2).setVisible(true);
    w.control(game::pctcontent).setVisible(true);
    w.control(game::pctpascontent).setVisible(false);
    w.control(game::Timer1).setEnabled(true);
    w.control(game::lblMarche).setBackColor(runtime::yellow);
    w.control(game::Timer3).setEnabled(true);
}

void zonesensible(runtime::Form& w) {
    reponsesensible(w);
    w.control(game::lbllclick).setVisible(false);
}

void zoneinsensible(runtime::Form& w) {
    w.control(game::lblMarche).setVisible(false);
    w.control(game::lbllangue).setVisible(true);
    w.control(game::pctcontent).setVisible(false);
    w.control(game::pctpascontent).setVisible(true);
    w.control(game::lbllangue).setBackColor(runtime::yellow);
    w.control(game::Timer3).setEnabled(true);
    w.control(game::lbllclick).setVisible(false);
}

} // namespace Module1
