// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_oracle.h"

#include <espeak-ng/speak_lib.h>

#include <fstream>
#include <string_view>

namespace celunova::tools {

// Gets a word's phonemes from a saved file or from espeak-ng itself, and reads the stress out of
// the phoneme text. espeakPhonemes depends on openEspeakOracle having succeeded, since the voice
// is state inside the library; the other functions need no library. Both stress readers go by the
// first "'" and return a special value when there is none.
std::optional<std::vector<OracleWord>> readOracle(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::vector<OracleWord> words;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) words.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return words;
}

bool openEspeakOracle() {
  return espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) > 0 &&
         espeak_SetVoiceByName("pt-br") == EE_OK;
}

std::string espeakPhonemes(const std::string& word) {
  const void* text = word.c_str();
  // The result lies in the library's own buffer, so it is copied into a string before another call
  // can reuse it.
  const char* phonemes = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
  return phonemes ? phonemes : "";
}

bool isEspeakVowel(char c) {
  return std::string_view("a&eEioOuUIy").find(c) != std::string_view::npos;
}

int espeakBeforeStress(const std::string& phonemes) {
  const size_t mark = phonemes.find('\'');
  if (mark == std::string::npos) return kNoStress;
  int nuclei = 0;
  char previous = 0;
  for (size_t i = 0; i < mark; ++i) {
    const char c = phonemes[i];
    const bool glide = (c == 'I' || c == 'U') && isEspeakVowel(previous);
    if (isEspeakVowel(c) && !glide) ++nuclei;
    // A "~" is passed over so that a glide after a nasal vowel is still seen as one: "&~U" counts
    // as one nucleus.
    if (c != '~') previous = c;
  }
  return nuclei;
}

char espeakStressedQuality(const std::string& phonemes) {
  const size_t mark = phonemes.find('\'');
  if (mark == std::string::npos || mark + 1 >= phonemes.size()) return 0;
  const char c = phonemes[mark + 1];
  if (c != 'e' && c != 'E' && c != 'o' && c != 'O') return 0;
  const bool nasal =
      mark + 2 < phonemes.size() && (phonemes[mark + 2] == '~' || phonemes[mark + 2] == 'N');
  // Setting bit 32 turns an ASCII capital into its small letter, so a nasal 'E' is reported as
  // 'e'.
  return nasal ? static_cast<char>(c | 32) : c;
}

}  // namespace celunova::tools
