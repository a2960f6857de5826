// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows go on the screen: outer positions in twips, and the frame
// margins that the window manager adds, learnt from the first framed window.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace runtime::detail {

struct LoadedForm;

class FrameMargins {
public:
    // The margins learnt so far; until a window has been framed, a usual title
    // bar and thin borders.
    QMargins current() const;
    // Learns from a shown window; true when the margins changed.
    bool learn(const QWidget& window);

private:
    std::optional<QMargins> learnt_;
};

// Puts the window's outer frame where the program asked, or at its design
// position; a window with the system's default placement that nobody has
// moved is left alone.
void placeFrame(LoadedForm& form);

// The outer size, frame, title and menu bar included, in twips.
int outerWidth(const LoadedForm& form);
int outerHeight(const LoadedForm& form);

} // namespace runtime::detail
