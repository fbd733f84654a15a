// SPDX-License-Identifier: GPL-3.0-or-later
// Where speech-dispatcher listens, found as its own client library finds it:
// SPEECHD_ADDRESS ("unix_socket" or "unix_socket:PATH") when set, otherwise
// speech-dispatcher/speechd.sock in the user's runtime folder
// ($XDG_RUNTIME_DIR, or the cache folder where there is none). Only the
// default place is ever started by us; an address the user gave is not.
#pragma once

#include <string>

namespace celunova {

struct SpeechdPlace {
  std::string socketPath;  // empty: SPEECHD_ADDRESS names a method other than unix_socket
  bool given = false;      // from SPEECHD_ADDRESS
};

// Pure: the environment's values, each possibly null.
SpeechdPlace speechdPlace(const char* address, const char* runtimeDir, const char* cacheHome,
                          const char* home);
SpeechdPlace speechdPlaceFromEnvironment();

// Starts the user's speech-dispatcher for the default place, as the desktop
// does (its own autospawn rule: it may decline), output kept off our screen,
// and waits for it to be ready. False when it did not start.
bool startSpeechd(const std::string& socketPath);

}  // namespace celunova
