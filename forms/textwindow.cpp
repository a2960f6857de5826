// SPDX-License-Identifier: GPL-3.0-or-later
#include "textwindow.h"

#include "formacceuil.h"
#include "formpetite.h"
#include "runtime/program.h"

namespace textwindow {

void Form_Load(runtime::Form& w) {
    formacceuil().unload();
    formpetite().unload();
    w.show();
    // To the half twip: this position is not kept.
    w.setTop((runtime::ScreenHeight() - w.height()) / 2.0f);
    w.setLeft((runtime::ScreenWidth() - w.width()) / 2.0f);
}

void Command1_Click(runtime::Form& w) {
    w.hide();
    formpetite().load();
}

} // namespace textwindow
