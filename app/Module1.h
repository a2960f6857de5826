// SPDX-License-Identifier: GPL-3.0-or-later
// What the game windows share: the blink counter, the saved window position
// and the answers to a click on the tongue.
#pragma once

#include "runtime/form.h"

#include <cstdint>

namespace Module1 {

// How many times the sweet-zone picture has been shown in the current blink.
extern std::int16_t compteur;

// Where the main window was last centred, in twips. Wide enough for any
// screen: a large monitor would overflow 16 bits.
extern std::int32_t hautfenetre;
extern std::int32_t gauchefenetre;

// The answer to a click on a sensitive zone (a hit) and on any other (a miss),
// in the game window clicked.
void zonesensible(runtime::Form& window);
void zoneinsensible(runtime::Form& window);

// The hit answer without hiding the prompt "Clique pour mettre du sucre.":
// what Label17 of the solution window does.
void reponsesensible(runtime::Form& window);

} // namespace Module1
