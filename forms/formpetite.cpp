// SPDX-License-Identifier: GPL-3.0-or-later
#include "formpetite.h"

#include "Formhelp.h"
#include "Module1.h"
#include "formacceuil.h"
#include "formpropos.h"
#include "game.h"
#include "gamecontrols.h"
#include "runtime/conversion.h"
#include "runtime/program.h"
#include "tongueregions.h"

using namespace runtime;

namespace {

std::vector<Binding> bindings();

// One control to a row or two, as the window is read against its design.
// clang-format off
WindowDef makeDefinition() {
    WindowDef def{
        .name = "formpetite",
        .title = "Zones sensibles de la langue !",
        .clientWidth = 3990,
        .clientHeight = 6255,
        .left = 150,
        .top = 720,
        .placement = Placement::SystemDefault,
        .menus = game::menus(),
        .controls = {
            {.name = game::Timer3.name, .kind = Kind::Timer, .enabled = false, .interval = 100},
            {.name = game::Picture2.name, .kind = Kind::PictureBox, .rect = {840, 120, 2295, 3135},
             .visible = false, .picture = game::sweetZonePicture, .tabIndex = 4,
             .accessibleName = game::solutionName},
            {.name = game::pctlangue.name, .kind = Kind::PictureBox, .rect = {840, 120, 2295, 3135},
             .picture = game::tonguePicture, .tabIndex = 3,
             .accessibleName = game::tongueName, .introduction = game::tongueIntroduction,
             .keyboardPoint = game::sugarStart, .pointName = game::sugarName,
             .regions = tongueregions::all()},
            {.name = game::Timer1.name, .kind = Kind::Timer, .enabled = false, .interval = 50},
            {.name = game::Timer2.name, .kind = Kind::Timer, .enabled = false, .interval = 50},
            {.name = game::cmd1.name, .kind = Kind::CommandButton, .rect = {1080, 5280, 1575, 495},
             .text = "&Afficher la solution", .tabIndex = 2},
            {.name = game::pctcontent.name, .kind = Kind::PictureBox,
             .rect = {1200, 4200, 1095, 855},
             .visible = false, .picture = game::happyFace, .tabIndex = 1,
             .accessibleName = game::happyFaceName},
            {.name = game::pctpascontent.name, .kind = Kind::PictureBox,
             .rect = {1440, 4200, 735, 735},
             .visible = false, .picture = game::unhappyFace, .tabIndex = 0,
             .accessibleName = game::unhappyFaceName},
            {.name = game::lbllclick.name, .kind = Kind::Label, .rect = {480, 3480, 2820, 345},
             .text = "Clique pour mettre du sucre.", .font = game::feedbackFont,
             .border = Border::Sunken},
            {.name = game::lblMarche.name, .kind = Kind::Label, .rect = {480, 3360, 2655, 585},
             .text = "Je crois que tu  as touché    une zone sensible.", .font = game::feedbackFont,
             .border = Border::Sunken, .wordWrap = true, .visible = false, .announced = true,
             .saidAfter = game::hitSeen},
            {.name = game::lbllangue.name, .kind = Kind::Label, .rect = {240, 3480, 3165, 345},
             .text = "Je ne sens rien, essaye ailleurs.", .font = game::feedbackFont,
             .border = Border::Sunken, .visible = false, .announced = true,
             .saidAfter = game::missWhere},
        },
        .saidOnOpening = game::toTheTongue,
        .reached = game::sharedReached(),
        .bindings = bindings,
    };
    for (const ControlDef& zone : game::zoneLabels(game::Stacking::LowestNumberOnTop))
        def.controls.push_back(zone);
    return def;
}
// clang-format on

// The place that centres a window of outer extent w on a screen of extent s,
// to the nearest twip, halves to even.
std::int32_t centred(int s, int w) {
    return toLong((s - w) / 2.0);
}

// --- Handlers ---

void Form_Load() {
    Form& me = formpetite();
    formacceuil().unload();
    Module1::hautfenetre = centred(ScreenHeight(), me.height());
    Module1::gauchefenetre = centred(ScreenWidth(), me.width());
    formpropos().unload();
    Formhelp().unload();
    Module1::compteur = 0;
    me.setTop(float(Module1::hautfenetre));
    me.setLeft(float(Module1::gauchefenetre));
    me.show();
}

// "&Afficher la solution"
void cmd1_Click() {
    formpetite().hide();
    formpetite().unload();
    formacceuil().load();
}

std::vector<Binding> bindings() {
    std::vector<Binding> b = {
        {"formpetite", Event::Load, Form_Load},
        {game::cmd1.name, Event::Click, cmd1_Click},
    };
    game::bindCommon(b, formpetite);
    return b;
}

} // namespace

const WindowDef& formpetiteDefinition() {
    static const WindowDef def = makeDefinition();
    return def;
}

Form& formpetite() {
    return Program::current().form(formpetiteDefinition());
}
