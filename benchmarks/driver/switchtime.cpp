// SPDX-License-Identifier: GPL-3.0-or-later
#include "switchtime.h"

#include "probed.h"
#include "xwindows.h"

namespace bench {

Switches switches(const display::XSession& x, const QString& probe, int count, const Route& route) {
    Switches result;
    Probed program(x, probe);
    if (!program.waitFor("active", route.first))
        return result;
    bool inFirst = true;
    for (int k = 0; k < count; ++k) {
        const QPoint button = program.place(inFirst ? route.inFirst : route.inSecond);
        const QByteArray next = inFirst ? route.second : route.first;
        program.drain();
        display::click(x, button);
        const auto input = program.waitFor("input", {}, 5000);
        const auto exposed = program.waitFor("expose", next, 5000);
        if (!input || !exposed || !program.waitFor("active", next, 5000))
            return result;
        result.wall << (exposed->number(1) - input->number(0)) / 1e6;
        result.cpu << (exposed->number(2) - input->number(1)) / 1e6;
        result.gui << (exposed->number(3) - input->number(2)) / 1e6;
        inFirst = !inFirst;
    }
    return result;
}

} // namespace bench
