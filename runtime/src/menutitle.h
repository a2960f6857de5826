// SPDX-License-Identifier: GPL-3.0-or-later
// A title of the menu bar with a name of its own for assistive technology,
// when its caption is no word a voice can say ("?"). Qt names a title after
// its caption alone.
#pragma once

#include <QString>

class QAccessibleInterface;
class QAction;

namespace runtime::detail {

// Gives the title of a menu that name for assistive technology; its caption
// on the screen stays as it is.
void nameMenuTitle(QAction& title, const QString& name);

// The interface of such a title, null for any other action.
QAccessibleInterface* menuTitleInterface(QAction* action);

} // namespace runtime::detail
