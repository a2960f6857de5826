// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own time: Qt's precise timers.
#pragma once

#include "runtime/clock.h"

#include <memory>

namespace runtime::detail {

std::unique_ptr<Clock> realClock();

} // namespace runtime::detail
