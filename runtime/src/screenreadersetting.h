// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's screen reader setting, as the accessibility bus's launcher
// tells it on the session bus (ScreenReaderEnabled of org.a11y.Status, which
// follows the desktop's own setting), followed as it changes.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace runtime::detail {

// Told the setting once it is known, and at each change, from the event
// loop; off without a session bus or a launcher on it (none is started for
// the question). Followed for as long as the object lives.
std::unique_ptr<QObject> followScreenReaderSetting(std::function<void(bool on)> told);

} // namespace runtime::detail
