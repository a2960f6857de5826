// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows as the window manager knows them.
#pragma once

#include <QString>

namespace bench {

inline const QString solutionTitle =
    QStringLiteral("Découvrez les zones de la langue sensibles au gout sucré !");
inline const QString mainTitle = QStringLiteral("Zones sensibles de la langue !");
inline const QString helpTitle = QStringLiteral("Aide");
inline const QString aboutTitle = QStringLiteral("Papilou 1.4");
inline const QString floorTitle = QStringLiteral("Plancher");

} // namespace bench
