// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions' texts, in UTF-8, as Qt strings, sentences joined for a
// voice, and the runtime's error made from a Qt message.
#pragma once

#include "runtime/error.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace runtime::detail {

inline QString qs(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Texts said one after the other as one utterance, the empty ones left
// out: one that does not end a sentence is ended with a full stop before
// the next, so that a voice pauses between them.
inline QString sentences(const QStringList& texts) {
    QString said;
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        if (!said.isEmpty()) {
            if (!said.endsWith('.') && !said.endsWith('!') && !said.endsWith('?'))
                said += '.';
            said += ' ';
        }
        said += text;
    }
    return said;
}

inline Error error(ErrorCode code, const QString& message) {
    return Error(code, message.toStdString());
}

} // namespace runtime::detail
