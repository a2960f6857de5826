// SPDX-License-Identifier: GPL-3.0-or-later
// The window system the program runs on, and the one line it says when it
// can open none.
#pragma once

#include <QApplication>

#include <memory>

namespace runtime::detail {

// The application on X wherever an X display is set, XWayland's included, so
// that the windows stay where the program puts them; on Wayland where no X
// display can be reached. A platform the user named is kept. A display that cannot be
// opened ends the program here with one French line and status 1, in place
// of Qt's own messages and abort.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

} // namespace runtime::detail
