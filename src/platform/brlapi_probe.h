// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a BrlAPI server (brltty) answers where BRLAPI_HOST points, within a
// deadline. BrlAPI's own connection waits without one for the server's first
// packet, so the braille line asks here first: a server that is gone fails at
// once, one that hangs costs at most the deadline.
#pragma once

#include <string>

namespace celunova {

// BRLAPI_HOST's forms: empty or ":N" a local socket of brltty's socket
// folder, "HOST" or "HOST:N" TCP port 4101 + N; HOST a numeric address or
// "localhost" (names are not looked up, which could wait without end).
bool brlapiServerAnswers(const std::string& host, int timeoutMs);

}  // namespace celunova
