// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/collation.h"

#include <array>
#include <cstdint>

#include "text/char_classes.h"

namespace celunova {
namespace {

// Accents, second level, in the order of the Unicode default table.
enum Accent : char16_t {
  kPlain = 0,
  kAcute,
  kGrave,
  kCircumflex,
  kCaron,
  kRing,
  kDiaeresis,
  kTilde,
  kCedilla,
  kStroke,
};

// First-level weights: blanks and signs by their byte, then digits, then letters.
constexpr char16_t kDigitWeight = 0x200;
constexpr char16_t kLetterWeight = 0x300;

struct Letter {
  char base[3];  // one or two base letters, upper case ("AE" for Æ); empty: not a letter
  Accent accent;
};

// The cp1252 letters from 0xC0 on, upper case; the lower-case ones at 0xE0
// are the same letters (ß and ÿ stand where upper case has none).
constexpr std::array<Letter, 32> kLatinLetters{{
    {"A", kGrave},      {"A", kAcute}, {"A", kCircumflex}, {"A", kTilde},
    {"A", kDiaeresis},  {"A", kRing},  {"AE", kPlain},     {"C", kCedilla},
    {"E", kGrave},      {"E", kAcute}, {"E", kCircumflex}, {"E", kDiaeresis},
    {"I", kGrave},      {"I", kAcute}, {"I", kCircumflex}, {"I", kDiaeresis},
    {"D", kStroke},     {"N", kTilde}, {"O", kGrave},      {"O", kAcute},
    {"O", kCircumflex}, {"O", kTilde}, {"O", kDiaeresis},  {"", kPlain},
    {"O", kStroke},     {"U", kGrave}, {"U", kAcute},      {"U", kCircumflex},
    {"U", kDiaeresis},  {"Y", kAcute}, {"TH", kPlain},     {"SS", kPlain},
}};

struct Weights {
  Letter letter;
  bool upper;
};

// The letter a byte stands for; an empty base when it is no letter.
Weights weightsOf(unsigned char c) {
  if (isAsciiUpper(c)) return {{{static_cast<char>(c)}, kPlain}, true};
  if (isAsciiLower(c)) return {{{static_cast<char>(upperAscii(c))}, kPlain}, false};
  switch (c) {
    case 0x8A:
      return {{"S", kCaron}, true};
    case 0x9A:
      return {{"S", kCaron}, false};
    case 0x8C:
      return {{"OE", kPlain}, true};
    case 0x9C:
      return {{"OE", kPlain}, false};
    case 0x8E:
      return {{"Z", kCaron}, true};
    case 0x9E:
      return {{"Z", kCaron}, false};
    case 0x9F:
      return {{"Y", kDiaeresis}, true};
    case 0xFF:
      return {{"Y", kDiaeresis}, false};
    case 0xAA:
      return {{"A", kPlain}, false};
    case 0xBA:
      return {{"O", kPlain}, false};
    case 0xDF:
      return {{"SS", kPlain}, false};
    default:
      break;
  }
  if (c >= 0xC0) return {kLatinLetters[(c - 0xC0) % 32], c < 0xE0};
  return {{"", kPlain}, false};
}

}  // namespace

std::u16string collationKey(std::string_view text) {
  std::u16string first, second, third;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const Weights w = weightsOf(c);
    if (!w.letter.base[0]) {
      first += isDigit(c) ? static_cast<char16_t>(kDigitWeight + (c - '0'))
                          : static_cast<char16_t>(1 + c);
      second += kPlain;
      third += u'\0';
      continue;
    }
    // A ligature (æ, œ, ß) sorts just after its letters written out.
    const char16_t caseWeight =
        static_cast<char16_t>((w.upper ? 1 : 0) + (w.letter.base[1] ? 2 : 0));
    for (const char* b = w.letter.base; *b; ++b) {
      first += static_cast<char16_t>(kLetterWeight + (*b - 'A'));
      second += w.letter.accent;
      third += caseWeight;
    }
  }
  // Every first-level weight is above 0, so a shorter text sorts first.
  return first + u'\0' + second + u'\0' + third;
}

}  // namespace celunova
