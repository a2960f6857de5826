// SPDX-License-Identifier: GPL-3.0-or-later
#include "Formhelp.h"

#include "game.h"
#include "runtime/program.h"
#include "textwindow.h"

using namespace runtime;

namespace {

constexpr Font text{.family = "Comic Sans MS", .points = 11.25};
constexpr Font heading{.family = "Comic Sans MS", .points = 14.25, .bold = true, .underline = true};

std::vector<Binding> bindings() {
    return {
        {"Formhelp", Event::Load, [] { textwindow::Form_Load(Formhelp()); }},
        {"Command1", Event::Click, [] { textwindow::Command1_Click(Formhelp()); }},
    };
}

// One control to a row or two, as the window is read against its design.
// clang-format off
WindowDef makeDefinition() {
    return {
        .name = "Formhelp",
        .title = "Aide",
        .clientWidth = 8535,
        .clientHeight = 6570,
        .left = 4755,
        .top = 3960,
        .placement = Placement::Manual,
        .controls = {
            // "Précedent" is this window's own spelling of its button; the about
            // window's says "Précédent", and so does a voice: it reads "Précedent"
            // as the verb.
            {.name = "Command1", .kind = Kind::CommandButton, .rect = {120, 6000, 1695, 375},
             .text = "Précedent", .tabIndex = 0, .accessibleName = "Précédent"},
            {.name = "Label3", .kind = Kind::Label, .rect = {1200, 4200, 6015, 495},
             .text = "Cliquer sur \"Précédent\" pour revenir à la page principale.", .font = text,
             .wordWrap = true},
            {.name = "Label2", .kind = Kind::Label, .rect = {1200, 1440, 5895, 2895},
             .text = "Pour localiser les zones de la langue sensibles au gout sucré, il vous faudra "
                     "cliquer sur la langue jusqu'à ce que vous en trouviez une. Une fois la zone "
                     "sensible localisée, cette dernière clignotera quatre fois. Si rien ne se "
                     "passe, tentez votre chance ailleurs. Un smiley et une petite phrase vous "
                     "indiqueront si la zone sur laquelle vous avez cliqué est sensible au sucre ou "
                     "non. Cliquer sur le bouton \"Afficher la solution\" pour que l'intégralité des "
                     "zones de la langue sensibles au sucre se dévoile.",
             .font = text, .wordWrap = true},
            {.name = "Label1", .kind = Kind::Label, .rect = {3480, 600, 855, 495}, .text = "AIDE",
             .font = heading, .wordWrap = true},
        },
        .readOnOpening = true,
        .saidOnOpening = game::tongueIntroduction,
        .bindings = bindings,
    };
}
// clang-format on

} // namespace

const WindowDef& FormhelpDefinition() {
    static const WindowDef def = makeDefinition();
    return def;
}

Form& Formhelp() {
    return Program::current().form(FormhelpDefinition());
}
