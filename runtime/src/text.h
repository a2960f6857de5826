// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions' texts, in UTF-8, as Qt strings, and the runtime's error
// made from a Qt message.
#pragma once

#include "runtime/error.h"

#include <QString>

#include <string_view>

namespace runtime::detail {

inline QString qs(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline Error error(ErrorCode code, const QString& message) {
    return Error(code, message.toStdString());
}

} // namespace runtime::detail
