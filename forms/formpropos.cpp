// SPDX-License-Identifier: GPL-3.0-or-later
#include "formpropos.h"

#include "runtime/program.h"
#include "textwindow.h"

using namespace runtime;

namespace {

constexpr Font signature{.family = "Comic Sans MS", .points = 9.75};
constexpr Font enjoy{.family = "Comic Sans MS", .points = 11.25};
constexpr Font text{.family = "Comic Sans MS", .points = 12};
constexpr Font heading{.family = "Comic Sans MS", .points = 20.25, .bold = true, .underline = true};

std::vector<Binding> bindings() {
    return {
        {"formpropos", Event::Load, [] { textwindow::Form_Load(formpropos()); }},
        {"Command1", Event::Click, [] { textwindow::Command1_Click(formpropos()); }},
    };
}

// One control to a row or two, as the window is read against its design.
// clang-format off
WindowDef makeDefinition() {
    return {
        .name = "formpropos",
        .title = "Papilou 1.4",
        .clientWidth = 8535,
        .clientHeight = 6570,
        .left = 4590,
        .top = 3960,
        .placement = Placement::Manual,
        .controls = {
            {.name = "Command1", .kind = Kind::CommandButton, .rect = {120, 6000, 1695, 375},
             .text = "Précédent", .tabIndex = 0},
            {.name = "Label4", .kind = Kind::Label, .rect = {3000, 5280, 1935, 255},
             .text = "L'équipe Papilou", .font = signature, .wordWrap = true},
            {.name = "Label3", .kind = Kind::Label, .rect = {3480, 4680, 1095, 375},
             .text = "ENJOY !", .font = enjoy, .wordWrap = true},
            {.name = "Label2", .kind = Kind::Label, .rect = {1440, 1680, 5775, 2895},
             .text = "Ce logiciel a été réalisé dans le cadre d'un projet scolaire dont le sujet "
                     "est la physiologie de la perception du goût chez l'homme. Il a pour but de "
                     "vous faire découvrir de façon \"ludique\" les zones de la langue sensibles "
                     "au contact du sucre. N'hésitez pas à nous envoyer vos remarques ou vos idées "
                     "à l'adresse suivante\u00a0: papilou@example.org",
             .font = text, .wordWrap = true},
            {.name = "Label1", .kind = Kind::Label, .rect = {3120, 600, 1710, 570},
             .text = "A propos", .font = heading},
        },
        .readOnOpening = true,
        .bindings = bindings,
    };
}
// clang-format on

} // namespace

const WindowDef& formproposDefinition() {
    static const WindowDef def = makeDefinition();
    return def;
}

Form& formpropos() {
    return Program::current().form(formproposDefinition());
}
