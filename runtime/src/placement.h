// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows go on the screen: outer positions in twips, and the frame
// margins that the window manager adds, learnt from the first framed window.
#pragma once

#include "runtime/definition.h"

#include <QMargins>

#include <optional>

class QWidget;

namespace runtime::detail {

class FormWindow;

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

// Puts the window's outer frame where the program asked (top, left in twips),
// or else at its definition's design position, the window manager's frame
// taken as margins; a window with the system's default placement that
// nobody has moved is left alone.
void placeFrame(FormWindow& window, const WindowDef& def, std::optional<float> top,
                std::optional<float> left, QMargins margins);

// The outer size with those margins, frame, title and menu bar included, in
// twips.
int outerWidth(const FormWindow& window, QMargins margins);
int outerHeight(const FormWindow& window, QMargins margins);

} // namespace runtime::detail
