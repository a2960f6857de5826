// SPDX-License-Identifier: GPL-3.0-or-later
#include "blink.h"

#include "probed.h"
#include "xwindows.h"

namespace bench {

namespace {

// A pixel of the tongue's tip, a sensitive zone, in the tongue picture.
const QPoint tip(75, 171);

} // namespace

Blinks blinks(const display::XSession& x, const QString& probe, int sequences) {
    Blinks result;
    Probed program(x, probe);
    if (!program.waitFor("active", "formacceuil"))
        return result;
    for (int s = 0; s < sequences; ++s) {
        program.drain();
        // Off the spot first: xdotool waits for a move that a pointer already
        // there never makes.
        x.tool("xdotool", {"mousemove", "0", "0"});
        display::click(x, program.place("pctlangue") + tip);
        // Four showings: shown, painted, hidden, four times over.
        long long shownAt = -1;
        long long hiddenAt = -1;
        bool painted = false;
        int hides = 0;
        while (hides < 4) {
            const auto said = program.waitFor("overlay", {}, 5000);
            if (!said)
                return result;
            const QByteArray what = said->fields.value(0);
            const long long t = said->number(1);
            if (what == "show") {
                if (hiddenAt >= 0)
                    result.gaps << (t - hiddenAt) / 1e6;
                shownAt = t;
                painted = false;
            } else if (what == "paint") {
                painted = true;
            } else if (what == "hide" && shownAt >= 0) {
                result.showings << (t - shownAt) / 1e6;
                if (!painted)
                    ++result.unpainted;
                hiddenAt = t;
                ++hides;
            }
        }
        ++result.sequences;
    }
    return result;
}

} // namespace bench
