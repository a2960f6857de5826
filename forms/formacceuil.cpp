// SPDX-License-Identifier: GPL-3.0-or-later
#include "formacceuil.h"

#include "Formhelp.h"
#include "Module1.h"
#include "formpetite.h"
#include "formpropos.h"
#include "game.h"
#include "gamecontrols.h"
#include "runtime/program.h"
#include "tongueregions.h"

using namespace runtime;

namespace {

std::vector<Binding> bindings();

// What the handlers reach: the Load handler shows the solution and the
// button that hides it.
std::vector<ControlRef> reached() {
    std::vector<ControlRef> r = game::sharedReached();
    r.insert(r.end(), {game::pct3, game::cmd1, game::cmd2});
    return r;
}

// One control to a row or two, as the window is read against its design.
// clang-format off
WindowDef makeDefinition() {
    WindowDef def{
        .name = "formacceuil",
        .title = "Découvrez les zones de la langue sensibles au gout sucré !",
        .clientWidth = 7260,
        .clientHeight = 6270,
        .left = 4590,
        .top = 4245,
        .placement = Placement::Manual,
        .menus = game::menus(),
        .controls = {
            {.name = game::pctpascontent.name, .kind = Kind::PictureBox,
             .rect = {1440, 4200, 735, 735},
             .visible = false, .picture = game::unhappyFace, .tabIndex = 6,
             .accessibleName = game::unhappyFaceName},
            {.name = game::Timer3.name, .kind = Kind::Timer, .enabled = true, .interval = 100},
            {.name = game::pctcontent.name, .kind = Kind::PictureBox,
             .rect = {1440, 4200, 1095, 855},
             .visible = false, .picture = game::happyFace, .tabIndex = 5,
             .accessibleName = game::happyFaceName},
            {.name = game::cmd2.name, .kind = Kind::CommandButton, .rect = {4320, 5280, 1575, 495},
             .text = "&Cacher la solution", .visible = false, .tabIndex = 4, .isDefault = true},
            {.name = game::pct3.name, .kind = Kind::PictureBox, .rect = {4080, 120, 2295, 3135},
             .visible = false, .picture = game::sweetZonePicture, .tabIndex = 3,
             .accessibleName = game::solutionName},
            {.name = game::cmd1.name, .kind = Kind::CommandButton, .rect = {1080, 5280, 1575, 495},
             .text = "&Afficher la solution", .tabIndex = 2},
            {.name = game::Timer2.name, .kind = Kind::Timer, .enabled = false, .interval = 50},
            {.name = game::Timer1.name, .kind = Kind::Timer, .enabled = false, .interval = 50},
            {.name = game::Picture2.name, .kind = Kind::PictureBox, .rect = {840, 120, 2295, 3135},
             .visible = false, .picture = game::sweetZonePicture, .tabIndex = 1,
             .accessibleName = game::solutionName},
            {.name = game::pctlangue.name, .kind = Kind::PictureBox, .rect = {840, 120, 2295, 3135},
             .picture = game::tonguePicture, .tabIndex = 0,
             .accessibleName = game::tongueName, .introduction = game::tongueIntroduction,
             .keyboardPoint = game::sugarStart, .pointName = game::sugarName,
             .regions = tongueregions::all()},
            {.name = game::lbllangue.name, .kind = Kind::Label, .rect = {360, 3480, 3165, 345},
             .text = "Je ne sens rien, essaye ailleurs.", .font = game::feedbackFont,
             .border = Border::Sunken, .visible = false, .announced = true,
             .saidAfter = game::missWhere},
            {.name = game::lblMarche.name, .kind = Kind::Label, .rect = {480, 3360, 2655, 585},
             .text = "Je crois que tu  as touché    une zone sensible.", .font = game::feedbackFont,
             .border = Border::Sunken, .wordWrap = true, .visible = false, .announced = true,
             .saidAfter = game::hitSeen},
            {.name = game::lbllclick.name, .kind = Kind::Label, .rect = {600, 3480, 2820, 345},
             .text = "Clique pour mettre du sucre.", .font = game::feedbackFont,
             .border = Border::Sunken},
        },
        .reached = reached(),
        .bindings = bindings,
    };
    for (const ControlDef& zone : game::zoneLabels(game::Stacking::HighestNumberOnTop))
        def.controls.push_back(zone);
    return def;
}
// clang-format on

// --- Handlers ---

void Form_Load() {
    Form& me = formacceuil();
    me.setTop(float(Module1::hautfenetre));
    me.setLeft(float(Module1::gauchefenetre));
    formpropos().unload();
    Formhelp().unload();
    formpetite().unload();
    Module1::compteur = 0;
    me.control(game::pct3).setVisible(true);
    me.control(game::cmd1).setVisible(false);
    me.control(game::cmd2).setVisible(true);
    me.show();
}

// "&Cacher la solution"
void cmd2_Click() {
    formacceuil().hide();
    formpetite().load();
}

// The sensitive answer that leaves the prompt shown.
void Label17_Click() {
    Module1::reponsesensible(formacceuil());
}

std::vector<Binding> bindings() {
    std::vector<Binding> b = {
        {"formacceuil", Event::Load, Form_Load},
        {game::cmd2.name, Event::Click, cmd2_Click},
        {"Label17", Event::Click, Label17_Click},
    };
    game::bindCommon(b, formacceuil, {17});
    return b;
}

} // namespace

const WindowDef& formacceuilDefinition() {
    static const WindowDef def = makeDefinition();
    return def;
}

Form& formacceuil() {
    return Program::current().form(formacceuilDefinition());
}
