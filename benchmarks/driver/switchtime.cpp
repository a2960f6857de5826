// SPDX-License-Identifier: GPL-3.0-or-later
#include "switchtime.h"

#include "probed.h"
#include "xwindows.h"

namespace bench {

Switches switches(const display::XSession& x, const QString& probe, int count) {
    Switches result;
    Probed program(x, probe);
    if (!program.waitFor("active", "formacceuil"))
        return result;
    bool inSolution = true;
    for (int k = 0; k < count; ++k) {
        // "&Cacher la solution", then "&Afficher la solution".
        const QPoint button = program.place(inSolution ? "cmd2" : "cmd1");
        const QByteArray next = inSolution ? "formpetite" : "formacceuil";
        program.drain();
        display::click(x, button);
        const auto input = program.waitFor("input", {}, 5000);
        const auto exposed = program.waitFor("expose", next, 5000);
        if (!input || !exposed || !program.waitFor("active", next, 5000))
            return result;
        result.wall << (exposed->number(1) - input->number(0)) / 1e6;
        result.cpu << (exposed->number(2) - input->number(1)) / 1e6;
        result.gui << (exposed->number(3) - input->number(2)) / 1e6;
        inSolution = !inSolution;
    }
    return result;
}

} // namespace bench
