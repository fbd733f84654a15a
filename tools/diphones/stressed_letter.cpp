// SPDX-License-Identifier: GPL-3.0-or-later
#include "stressed_letter.h"

#include <algorithm>

#include "diphone/diphone_phonetics.h"
#include "text/char_classes.h"

namespace celunova::tools {
namespace {

// The costs matter relative to each other. A mismatch (1.5) beats leaving a full vowel and an
// ordinary letter both unpaired (1.0 + 1.0), but loses to skipping a closing glide and a quiet
// letter (0.5 + 0.2).
constexpr double kMismatch = 1.5;
constexpr double kUnpairedVowel = 1.0;
constexpr double kUnpairedOpening = 1.0;
constexpr double kUnpairedClosing = 0.5;
constexpr double kGlide = 0.25;  // a glide spelled by a letter
constexpr double kUnsounded = 1.0;
constexpr double kQuietLetter = 0.2;  // the silent u of que, the h of lh

bool spells(char letter, const VowelSound& s) {
  switch (letter) {
    case 'e':
      return s.sound == 'e' || s.sound == 'i' || s.sound == 'y';
    case 'i':
      return s.sound == 'i' || s.sound == 'y';
    case 'o':
      return s.sound == 'o' || s.sound == 'u';
    case '-':
      return s.sound == 'u';
    case 'h':
      return s.sound == 'i' && s.kind == SoundKind::kOpeningGlide;
    default:
      return s.sound == letter;
  }
}

double pairCost(char letter, const VowelSound& s) {
  if (!spells(letter, s)) return kMismatch;
  return s.kind == SoundKind::kVowel ? 0.0 : kGlide;
}

double unpairedCost(const VowelSound& s) {
  switch (s.kind) {
    case SoundKind::kVowel:
      return kUnpairedVowel;
    case SoundKind::kOpeningGlide:
      return kUnpairedOpening;
    default:
      return kUnpairedClosing;
  }
}

double unsoundedCost(char letter) {
  return letter == '-' || letter == 'h' ? kQuietLetter : kUnsounded;
}

// Callers may flag several sounds as stressed; the first one wins. The indexes are taken from the
// size before the push, so push_back must stay last. soleVowel is set by the first vowel and goes
// back to -1 for good at the second.
void addSound(VowelSounds& out, char sound, SoundKind kind, bool stressed) {
  if (stressed && out.stressed < 0) out.stressed = static_cast<int>(out.sounds.size());
  if (kind == SoundKind::kVowel) {
    out.soleVowel = out.vowels == 0 ? static_cast<int>(out.sounds.size()) : -1;
    ++out.vowels;
  }
  out.sounds.push_back({sound, kind});
}

// The cast keeps cp1252 bytes above 127 from reaching lowerAscii as negative values where char is
// signed.
char lower(char c) {
  return static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
}

}  // namespace

// A glide right after a vowel closes its syllable, otherwise it opens one. The marks / ^ ~ leave
// afterVowel alone, so the w in "a~w" still closes.
VowelSounds ourVowelSounds(std::string_view phonetics) {
  VowelSounds out;
  bool afterVowel = false;
  for (const char c : phonetics) {
    if (std::string_view("aeiou").find(lower(c)) != std::string_view::npos) {
      addSound(out, lower(c), SoundKind::kVowel, isAsciiUpper(static_cast<unsigned char>(c)));
      afterVowel = true;
    } else if (c == 'y' || c == 'w') {
      addSound(out, c == 'y' ? 'i' : 'u',
               afterVowel ? SoundKind::kClosingGlide : SoundKind::kOpeningGlide, false);
      afterVowel = false;
    } else if (c != '/' && c != '^' && c != '~') {
      afterVowel = false;
    }
  }
  return out;
}

VowelSounds espeakVowelSounds(std::string_view phonemes) {
  static constexpr std::string_view kVowels = "a&eEyiIoOuU";
  static constexpr std::string_view kSounds = "aaeeyiioouu";
  // The primary mark wins even when a secondary one follows it. With neither, stressed stays -1
  // and stressedLetter falls back on soleVowel.
  size_t mark = phonemes.find('\'');
  if (mark == std::string_view::npos) mark = phonemes.rfind(',');
  VowelSounds out;
  bool afterVowel = false;
  for (size_t i = 0; i < phonemes.size(); ++i) {
    const char c = phonemes[i];
    // True for all sounds past the mark, not just the next one; addSound keeps the first that is
    // not a glide.
    const bool afterMark = mark != std::string_view::npos && i > mark;
    if (const size_t v = kVowels.find(c); v != std::string_view::npos) {
      // I and U after a vowel close a diphthong.
      const bool closing = (c == 'I' || c == 'U') && afterVowel;
      addSound(out, kSounds[v], closing ? SoundKind::kClosingGlide : SoundKind::kVowel,
               afterMark && !closing);
      afterVowel = !closing;
    } else if (c == 'j' || c == 'w') {
      addSound(out, c == 'j' ? 'i' : 'u',
               afterVowel ? SoundKind::kClosingGlide : SoundKind::kOpeningGlide, false);
      afterVowel = false;
    } else if (c != '~' && c != ';' && c != ',' && c != '\'') {
      afterVowel = false;
    }
  }
  return out;
}

// "que" gives "-e" and "filho" gives "iho". Positions in the result are therefore not positions in
// the word, and both readings must be traced against the same string to be comparable.
std::string vowelLetters(std::string_view cp1252Word) {
  const std::string mapped = mapDiphoneCharacters(cp1252Word);
  std::string out;
  for (size_t i = 0; i < mapped.size(); ++i) {
    const char c = lower(mapped[i]);
    const char before = i > 0 ? lower(mapped[i - 1]) : 0;
    const char next = i + 1 < mapped.size() ? lower(mapped[i + 1]) : 0;
    if (c == 'h' && (before == 'l' || before == 'n')) {
      out += 'h';
    } else if (std::string_view("aeiou").find(c) != std::string_view::npos) {
      const bool silent =
          c == 'u' && (before == 'g' || before == 'q') && (next == 'e' || next == 'i');
      out += silent ? '-' : c;
    }
  }
  return out;
}

// An edit-distance table is filled, then walked back to find what the stressed sound was paired
// with. For "-e" against a single stressed e, skipping the quiet letter costs 0.2 and the pair
// nothing, so the answer is 1.
int stressedLetter(const std::string& letters, const VowelSounds& reading) {
  const int stressed = reading.stressed >= 0 ? reading.stressed : reading.soleVowel;
  if (stressed < 0) return -1;
  const auto& sounds = reading.sounds;
  const size_t n = letters.size(), m = sounds.size();
  // cost[i][j]: letters[0, i) against sounds[0, j).
  std::vector<std::vector<double>> cost(n + 1, std::vector<double>(m + 1, 0.0));
  for (size_t i = 1; i <= n; ++i)
    cost[i][0] = cost[i - 1][0] + unsoundedCost(letters[i - 1]);
  for (size_t j = 1; j <= m; ++j)
    cost[0][j] = cost[0][j - 1] + unpairedCost(sounds[j - 1]);
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      cost[i][j] = std::min({cost[i - 1][j - 1] + pairCost(letters[i - 1], sounds[j - 1]),
                             cost[i - 1][j] + unsoundedCost(letters[i - 1]),
                             cost[i][j - 1] + unpairedCost(sounds[j - 1])});
    }
  }
  // Back from the end: the letter paired with the stressed sound, or the
  // letter after it when the sound has none.
  size_t i = n, j = m;
  while (i > 0 && j > 0) {
    const bool isStressed = static_cast<int>(j) - 1 == stressed;
    // The exact comparison of doubles works because it repeats the expressions of the fill on the
    // same stored values; change both together. Pairing is tested first, so it wins ties.
    if (cost[i][j] == cost[i - 1][j - 1] + pairCost(letters[i - 1], sounds[j - 1])) {
      if (isStressed) return static_cast<int>(i) - 1;
      --i;
      --j;
    } else if (cost[i][j] == cost[i - 1][j] + unsoundedCost(letters[i - 1])) {
      --i;
    } else {
      // The sound lies after i letters, so index i is the letter that follows it. This equals
      // letters.size() when the sound comes after the last letter.
      if (isStressed) return static_cast<int>(i);
      --j;
    }
  }
  return 0;  // among the sounds before the first letter
}

// One character per sound, so the stressed index of the reading also points into this text: a
// followed by a closing u reads "aU".
std::string soundsText(const VowelSounds& reading) {
  std::string out;
  for (const VowelSound& s : reading.sounds)
    out += s.kind == SoundKind::kVowel
               ? s.sound
               : static_cast<char>(upperAscii(static_cast<unsigned char>(s.sound)));
  return out;
}

}  // namespace celunova::tools
