// SPDX-License-Identifier: GPL-3.0-or-later
#include "Module1.h"

namespace Module1 {

using runtime::Label;
using runtime::PictureBox;
using runtime::Timer;

std::int16_t compteur = 0;
std::int32_t hautfenetre = 0;
std::int32_t gauchefenetre = 0;

void reponsesensible(runtime::Form& w) {
    w.control<Label>("lblMarche").setVisible(true);
    w.control<Label>("lbllangue").setVisible(false);
    w.control<PictureBox>("Picture2").setVisible(true);
    w.control<PictureBox>("pctcontent").setVisible(true);
    w.control<PictureBox>("pctpascontent").setVisible(false);
    w.control<Timer>("Timer1").setEnabled(true);
    w.control<Label>("lblMarche").setBackColor(runtime::yellow);
    w.control<Timer>("Timer3").setEnabled(true);
}

void zonesensible(runtime::Form& w) {
    reponsesensible(w);
    w.control<Label>("lbllclick").setVisible(false);
}

void zoneinsensible(runtime::Form& w) {
    w.control<Label>("lblMarche").setVisible(false);
    w.control<Label>("lbllangue").setVisible(true);
    w.control<PictureBox>("pctcontent").setVisible(false);
    w.control<PictureBox>("pctpascontent").setVisible(true);
    w.control<Label>("lbllangue").setBackColor(runtime::yellow);
    w.control<Timer>("Timer3").setEnabled(true);
    w.control<Label>("lbllclick").setVisible(false);
}

} // namespace Module1
