// SPDX-License-Identifier: GPL-3.0-or-later
// What the two game windows have in common: the zones of the tongue, the menu
// bar and the handlers of the three timers.
#pragma once

#include "runtime/definition.h"
#include "runtime/form.h"

#include <vector>

namespace game {

// The pictures, embedded in the program.
inline constexpr const char* tonguePicture = ":/art/langue.bmp";
inline constexpr const char* sweetZonePicture = ":/art/sucre.bmp";
inline constexpr const char* happyFace = ":/art/content.gif";
inline constexpr const char* unhappyFace = ":/art/pascontent.gif";

// What assistive technology calls the pictures.
inline constexpr const char* tongueName = "Langue";
inline constexpr const char* solutionName =
    "Solution : le sucré se sent au bout de la langue, en jaune";
inline constexpr const char* happyFaceName = "Visage content";
inline constexpr const char* unhappyFaceName = "Visage triste";
// The keyboard's sugar point, an object of its own inside the tongue.
inline constexpr const char* sugarName = "Sucre";

// What the ear gets of what the eye takes in at once. The tongue, the first
// time it takes the focus, at F1, and the help window as it opens: what the
// picture shows, the keys, and the key that says it all again.
inline constexpr const char* tongueIntroduction =
    "Une langue vue d'en haut : en haut, le fond, près de la gorge ; en bas, le bout. "
    "Cherche où elle sent le sucre. Les flèches déplacent le sucre, Maj pour de petits pas, "
    "et la barre d'espace le pose. Sur la langue, la touche F1 redit tout cela.";
// After each answer: what the eye sees then and, on a hit, what it teaches;
// on a miss, where the sugar fell.
inline constexpr const char* hitSeen = "Au bout de la langue, la zone jaune du sucré clignote. "
                                       "C'est là que la langue sent le sucré.";
inline constexpr const char* missWhere = "Le sucre est %1.";
// The main window opens with the focus on its button.
inline constexpr const char* toTheTongue = "Appuie sur Tab pour aller sur la langue.";

// Where the keyboard's sugar point starts at each load: the middle of the
// tongue picture.
inline constexpr runtime::Point sugarStart{74, 102};

// The font of the three feedback labels.
inline constexpr runtime::Font feedbackFont{
    .family = "Comic Sans MS", .points = 9.75, .bold = true};

enum class Stacking { HighestNumberOnTop, LowestNumberOnTop };

// Label1 to Label22 inside pctlangue, topmost first.
std::vector<runtime::ControlDef> zoneLabels(Stacking stacking);

// "&Fichier" and "&?", the latter named in words for a voice to say.
inline constexpr const char* helpMenuName = "Aide et à propos";
std::vector<runtime::MenuDef> menus();

// The Click handler of zone n (1 to 22): the answer of its class in window w.
void zone_Click(runtime::Form& w, int n);

// Adds the handlers both windows share: the Click of every zone but those
// numbered in except, the Timer event of each of the three timers, and the
// Click of the three menu items.
void bindCommon(std::vector<runtime::Binding>& bindings, runtime::Form& (*window)(),
                std::vector<int> except = {});

void Timer1_Timer(runtime::Form& w);
void Timer2_Timer(runtime::Form& w);
void Timer3_Timer(runtime::Form& w);

// "&Quitter", "A &propos" and "&Aide".
void mnuquitter_Click();
void mnuprop_Click(runtime::Form& w);
void mnuaide_Click(runtime::Form& w);

} // namespace game
