// SPDX-License-Identifier: GPL-3.0-or-later
// A menu bar that lets go of the keyboard at a mouse press in its window.
// After Alt, Qt's menu bar keeps the keyboard through clicks elsewhere: Down
// and Enter would then choose in its menus, whatever the person clicked.
#pragma once

class QMenuBar;

namespace runtime::detail {

// From now on, for as long as the bar lives.
void releaseOnMousePress(QMenuBar& bar);

} // namespace runtime::detail
