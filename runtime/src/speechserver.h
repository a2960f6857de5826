// SPDX-License-Identifier: GPL-3.0-or-later
// The voice through the desktop's speech server, speech-dispatcher: its
// client library, libspeechd, loaded only when the voice is made, and the
// connection opened and spoken to on a thread of its own, away from the
// windows being drawn. Its calls act on its own connection only: a new
// sentence and a stop cancel its own speech, never that of a screen reader
// speaking through the same server.
#pragma once

#include "speech.h"

#include <memory>

namespace runtime::detail {

// Without the library or a server that answers, the voice says nothing, and
// one French line on the standard error says why.
std::unique_ptr<Voice> speechServerVoice();

} // namespace runtime::detail
