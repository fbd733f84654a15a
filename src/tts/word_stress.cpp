// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/word_stress.h"

#include <array>

#include "tts/tts_letters.h"

namespace celunova::tts {
namespace {

// Finds the letter that carries a word's stress and tells which short words carry none. An
// accented letter decides at once; otherwise a small state machine reads the word from its end and
// moves its guess leftwards until a state stops it. Positions count from 1, leaving 0 for a word
// without vowels.
bool isIn(char c, std::string_view set) {
  return set.find(c) != std::string_view::npos;
}

constexpr std::string_view kStressAccents = "\xE0\xE1\xE2\xE3\xE9\xEA\xED\xF3\xF4\xF5\xFA";
constexpr std::string_view kVowelsWY = "aeiouwy\xFC";

// One step of the scan from the word's end: reads letter `c` at position
// `here` and returns the next state, or kStop.
constexpr int kStop = -1;

// `r` is the best guess so far and survives when the letters run out. In "casa" the final a sets
// 4, s leads to state 2 and the first a sets 2 and stops.
int step(int state, char c, size_t here, size_t& r) {
  switch (state) {
    case 0:
      if (isIn(c, "aeo")) return r = here, 1;
      if (c == 'u') return r = here, 10;
      if (c == 'i') return r = here, 20;
      if (c == 's') return 0;
      if (c == 'm') return 40;
      return 30;
    case 1:
      if (c == 'u') return 4;
      if (isIn(c, kVowelsWY)) return r = here, kStop;
      return 2;
    case 2:
      if (isIn(c, "aeo")) return r = here, kStop;
      if (c == 'i' || c == 'u') return r = here, 3;
      return 2;
    case 3:
      if (isIn(c, "aeo")) return r = here, kStop;
      if (c == 'u') return 5;
      return kStop;
    case 4:
      // A u after g or q belongs to that consonant, so the guess returns to the vowel after it and
      // the scan goes on: "lingua" ends at 2. In "rua" the u itself is taken.
      if (c == 'g' || c == 'q') return r = here + 2, 2;
      return r = here + 1, kStop;
    case 5:
    case 21:
      if (c == 'g' || c == 'q') return r = here + 2, kStop;
      return r = here + 1, kStop;
    case 10:
      if (isIn(c, "aeio")) return r = here, kStop;
      return kStop;
    case 20:
      if (isIn(c, "aeo")) return r = here, 20;
      if (c == 'u') return 21;
      return kStop;
    case 30:
      if (isIn(c, kVowelsWY)) return r = here, kStop;
      return 30;
    default:  // 40: after a final m
      // Final "im", "om" and "um" take the stress, as in "jardim"; "am" and "em" are passed over
      // like a plain final vowel, so "homem" gives 2.
      if (isIn(c, "iou")) return r = here, kStop;
      if (c == 'a' || c == 'e') return r = here, 1;
      return 0;
  }
}

}  // namespace

size_t stressPosition(std::string_view word) {
  bool hasVowel = false;
  for (size_t i = word.size(); i-- > 0;) {
    const char c = lowerLetter(word[i]);
    // The scan runs from the end, so the rightmost accent wins when there are several.
    if (isIn(c, kStressAccents)) return i + 1;
    hasVowel = hasVowel || isIn(c, kVowelsWY);
  }
  if (!hasVowel) return 0;
  size_t r = 0;
  int state = 0;
  for (size_t i = word.size(); i-- > 0 && state != kStop;)
    state = step(state, lowerLetter(word[i]), i + 1, r);
  return r;
}

bool isUnstressedWord(std::string_view word) {
  static constexpr std::array<std::string_view, 6> kWords = {"POR", "DAS",    "DOS",
                                                             "COM", "N\xC3O", "SIM"};
  // Length is in cp1252 bytes, one per letter; an empty word counts as unstressed too. The list
  // below is matched in upper case only.
  if (word.size() <= 2) return true;
  for (const std::string_view w : kWords) {
    if (word == w) return true;
  }
  return false;
}

}  // namespace celunova::tts
