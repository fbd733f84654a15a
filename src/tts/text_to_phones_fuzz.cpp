// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the whole engine up to MBROLA with the voice's own language files:
// any text must give MBROLA lines in bounded number and length, never a
// crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tts/tts_front_end.h"

namespace {

using namespace celunova::tts;

// The language files of the source tree, found from this file's place.
std::string dataFolder() {
  const std::string self = __FILE__;
  return self.substr(0, self.rfind("/src/tts/")) + "/data/tts";
}

TtsFrontEnd& engine() {
  static TtsFrontEnd loaded;
  static const bool ok = loaded.load(LanguageFiles::named(dataFolder())).ok;
  if (!ok) std::abort();
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = engine().phoneText(text, SpeechFactors::fromSettings(0, 0));
  // A character becomes at most a name of a few words, a number of fifteen
  // digits some thirty; each letter at most eleven phones.
  if (lines.size() > 400 * (size + 1)) std::abort();
  for (const std::string& line : lines) {
    if (line.size() >= 1024) std::abort();
  }
  return 0;
}
