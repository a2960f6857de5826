// SPDX-License-Identifier: GPL-3.0-or-later
// Papilou: find the zones of the tongue that taste sugar.
#include "fonts.h"
#include "formacceuil.h"
#include "runtime/program.h"

int main(int argc, char** argv) {
    return runtime::runMain(argc, argv, formacceuilDefinition(), "Papilou",
                            {":/art/papilou-16.png", ":/art/papilou-32.png"}, programFonts());
}
