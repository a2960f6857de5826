// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

const runtime::Fonts& programFonts() {
    static const runtime::Fonts fonts{
        // The buttons were laid out for a narrow sans: this one, metric-compatible
        // with the common office sans, at 11 pixels, leaves every caption a margin
        // inside its button (a wider sans fills "&Afficher la solution" edge to
        // edge).
        .standard = {.family = "Liberation Sans", .points = 8.25},
        // Where the labels' hand-written face is missing: its free look-alike,
        // then a rounded sans, then the sans that every Debian desktop has.
        .standIns = {{"Comic Sans MS", {"Comic Neue", "Comfortaa", "DejaVu Sans"}}},
    };
    return fonts;
}
