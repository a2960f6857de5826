// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the X server's screen back: fast grabs through Qt's own connection
// to the server, whole pictures through ImageMagick's import.
#pragma once

#include "xsession.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace display {

// A part of the screen as the server has it now.
QImage grab(QRect area);
QColor pixel(QPoint screen);
// The whole screen, read by another program.
QImage grabWhole(const XSession& x);

// One of the program's pictures as its art files hold it, transparency kept,
// to hold against the screen.
QImage art(const char* name);

// Waits for the blinking that a hit starts to end: the tongue picture, whose
// top-left corner is at that point of the screen, not the sweet-zone
// picture, at the points where the two differ (away from the keyboard's
// point, in picture pixels), for longer than a gap between two showings.
bool tongueAtRest(QPoint tongue, QPoint point);

} // namespace display
