// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows as the window manager knows them: by the titles their
// definitions give them; and the floor's window, by the title it is built with.
#pragma once

#include "Formhelp.h"
#include "formacceuil.h"
#include "formpetite.h"
#include "formpropos.h"

#include <QString>

namespace bench {

inline QString solutionTitle() {
    return QString::fromUtf8(formacceuilDefinition().title);
}
inline QString mainTitle() {
    return QString::fromUtf8(formpetiteDefinition().title);
}
inline QString helpTitle() {
    return QString::fromUtf8(FormhelpDefinition().title);
}
inline QString aboutTitle() {
    return QString::fromUtf8(formproposDefinition().title);
}
inline QString floorTitle() {
    return QStringLiteral(PAPILOU_FLOOR_TITLE);
}

} // namespace bench
