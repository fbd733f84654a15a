// SPDX-License-Identifier: GPL-3.0-or-later
// What loading one of the engine's language files came to. The engine's
// callers show `message` (and any `notices`) to the user; `detail` says, for
// whoever maintains the file, which line was refused and why.
#pragma once

#include <string>
#include <vector>

namespace celunova::tts {

struct LoadStatus {
  bool ok = true;
  std::string message;               // cp1252, the engine's error text
  std::vector<std::string> notices;  // cp1252, texts shown while loading went on or stopped
  std::string detail;                // file, line number, reason

  static LoadStatus failed(std::string message, std::string detail) {
    LoadStatus status;
    status.ok = false;
    status.message = std::move(message);
    status.detail = std::move(detail);
    return status;
  }
};

}  // namespace celunova::tts
