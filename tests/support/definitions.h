// SPDX-License-Identifier: GPL-3.0-or-later
// The program's four windows as their definitions describe them, by name.
#pragma once

#include "Formhelp.h"
#include "fonts.h"
#include "formacceuil.h"
#include "formpetite.h"
#include "formpropos.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace support {

inline const QStringList programWindows = {"formacceuil", "formpetite", "Formhelp", "formpropos"};

// The definition of the program's window of that name.
inline const runtime::WindowDef& definitionOf(const QString& window) {
    for (const runtime::WindowDef* def : {&formacceuilDefinition(), &formpetiteDefinition(),
                                          &FormhelpDefinition(), &formproposDefinition()})
        if (window == QLatin1String(def->name))
            return *def;
    qFatal("no window %s", qPrintable(window));
    std::abort();
}

// The title of the program's window of that name, as its title bar shows it.
inline QString titleOf(const QString& window) {
    return QString::fromUtf8(definitionOf(window).title);
}

// The text of a control of the program's window, or a null string.
inline QString textOf(const QString& window, const QString& control) {
    for (const runtime::ControlDef& c : definitionOf(window).controls)
        if (control == QLatin1String(c.name))
            return QString::fromUtf8(c.text);
    return {};
}

// Every name the program gives its windows, controls and menus: none of them
// may reach assistive technology.
inline QStringList ownNames() {
    QStringList names{"client"};
    for (const QString& window : programWindows) {
        const runtime::WindowDef& def = definitionOf(window);
        names << QString::fromUtf8(def.name);
        for (const runtime::ControlDef& c : def.controls)
            names << QString::fromUtf8(c.name);
        for (const runtime::MenuDef& m : def.menus) {
            names << QString::fromUtf8(m.name);
            for (const runtime::MenuItemDef& item : m.items)
                names << QString::fromUtf8(item.name);
        }
    }
    return names;
}

// The family a font of the definitions is asked by: itself where it is
// installed, else the first of its stand-ins in the program's fonts that is.
inline QString installedFamily(const char* family) {
    for (const runtime::StandIns& standIns : programFonts().standIns)
        if (QLatin1String(standIns.family) == QLatin1String(family) &&
            !QFontDatabase::hasFamily(QString::fromUtf8(family)))
            for (const char* by : standIns.by)
                if (QFontDatabase::hasFamily(QString::fromUtf8(by)))
                    return QString::fromUtf8(by);
    return QString::fromUtf8(family);
}

} // namespace support
