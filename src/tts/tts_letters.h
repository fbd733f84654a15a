// SPDX-License-Identifier: GPL-3.0-or-later
// Character classes of the Portuguese text-to-speech engine (cp1252 bytes):
// the letters the normaliser and the tokeniser cut words from, and the
// classes the letter-to-sound rules test in their contexts. Y and W count as
// consonants, as in the rules' own tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace celunova::tts {

namespace letter_class {
inline constexpr uint8_t kLetter = 1;
inline constexpr uint8_t kConsonant = 2;
inline constexpr uint8_t kVowel = 4;
inline constexpr uint8_t kAO = 8;         // A O Á Â Ó Ô
inline constexpr uint8_t kFront = 16;     // E I É Í
inline constexpr uint8_t kSonorant = 32;  // L M N R Z
inline constexpr uint8_t kNRS = 64;       // N R S
}  // namespace letter_class

constexpr std::array<uint8_t, 256> makeLetterClasses() {
  using namespace letter_class;
  std::array<uint8_t, 256> t{};
  const auto add = [&t](std::string_view upperCase, uint8_t bits) {
    for (const char c : upperCase) {
      const auto u = static_cast<uint8_t>(c);
      t[u] |= bits;
      t[static_cast<uint8_t>(u + 32)] |= bits;
    }
  };
  add("BCDFGHJKLMNPQRSTVWXYZ\xC7\xD1", kLetter | kConsonant);
  add("AEIOU\xC0\xC1\xC2\xC3\xC9\xCA\xCC\xCD\xD3\xD4\xD5\xD9\xDA\xDC", kLetter | kVowel);
  add("AO\xC1\xC2\xD3\xD4", kAO);
  add("EI\xC9\xCD", kFront);
  add("LMNRZ", kSonorant);
  add("NRS", kNRS);
  return t;
}

inline constexpr std::array<uint8_t, 256> kLetterClasses = makeLetterClasses();

constexpr bool hasClass(char c, uint8_t bits) {
  return (kLetterClasses[static_cast<uint8_t>(c)] & bits) != 0;
}
constexpr bool isLetter(char c) {
  return hasClass(c, letter_class::kLetter);
}
constexpr bool isConsonant(char c) {
  return hasClass(c, letter_class::kConsonant);
}
constexpr bool isVowel(char c) {
  return hasClass(c, letter_class::kVowel);
}

// The punctuation that passes through normalisation and becomes pauses.
constexpr bool isPunctuation(char c) {
  switch (c) {
    case ' ':
    case '!':
    case '(':
    case ')':
    case ',':
    case '.':
    case ':':
    case ';':
    case '?':
      return true;
    default:
      return false;
  }
}

// Lower case of a letter: A..Z and the accented capitals 192..222.
constexpr char lowerLetter(char c) {
  const auto u = static_cast<uint8_t>(c);
  const bool capital = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
  return capital ? static_cast<char>(u + 32) : c;
}

}  // namespace celunova::tts
