// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the engine's tests: language files written inline (UTF-8 in
// the test, cp1252 lines for the loaders) and the real files of the voice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/cp1252.h"
#include "tts/language_file.h"

namespace celunova::tts::testing {

inline std::vector<std::string> lines(std::string_view utf8) {
  return splitLanguageText(utf8ToCp1252(utf8)).lines;
}

inline std::vector<std::string> utf8Lines(const std::vector<std::string>& cp1252) {
  std::vector<std::string> out;
  for (const std::string& line : cp1252)
    out.push_back(cp1252ToUtf8(line));
  return out;
}

// The language files as the build copies them into the sound set.
inline const std::string kDataFolder = CELUNOVA_BINARY_DIR "/share/celunova/irieltts";

}  // namespace celunova::tts::testing
