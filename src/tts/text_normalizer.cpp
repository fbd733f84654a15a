// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/text_normalizer.h"

#include <cstdint>

#include "text/char_classes.h"
#include "tts/char_names.h"
#include "tts/number_reading.h"
#include "tts/tts_letters.h"

namespace celunova::tts {
namespace {

// Rewrites text as words to be read aloud: numbers become cardinals or ordinals, words made only
// of consonants are spelled out, abbreviations are expanded and symbols are named. normalizeText
// walks the text once and chooses a branch by the current character. numberAt and wordAt take the
// position by reference and leave it just past what they used.
constexpr char kMasculineOrdinal = '\xBA';  // º
constexpr char kFeminineOrdinal = '\xAA';   // ª
// Fifteen digits fit an int64_t with room to spare. Digits beyond them stay in the text and are
// read as a new number.
constexpr int kMaxDigits = 15;

bool isDroppedControl(char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

char at(std::string_view text, size_t i) {
  // Reading past the end gives '\0', so the lookahead tests below need no bounds checks.
  return i < text.size() ? text[i] : '\0';
}

// A dash among the digits from p makes them a code read digit by digit.
bool isDashedDigitString(std::string_view text, size_t p) {
  for (; p < text.size() && (isDigit(text[p]) || text[p] == '-'); ++p) {
    if (text[p] == '-') return true;
  }
  return false;
}

std::string spellDigits(std::string_view text, size_t& p) {
  std::string out;
  for (; p < text.size() && (isDigit(text[p]) || text[p] == '-'); ++p) {
    out += ' ';
    out += text[p] == '-' ? std::string(charName('-')) : cardinalWords(text[p] - '0');
  }
  return out;
}

bool isThousandsPoint(std::string_view text, size_t p) {
  // Needs exactly three digits after the point: "1.234" passes, "1.23" and "1.2345" do not and are
  // read with "ponto".
  return at(text, p) == '.' && isDigit(at(text, p + 1)) && isDigit(at(text, p + 2)) &&
         isDigit(at(text, p + 3)) && !isDigit(at(text, p + 4));
}

// The ordinal written after the digits ("º", "ª", "o.", "as."...), stepped
// over; false when there is none.
bool takeOrdinalSuffix(std::string_view text, size_t& p, Gender& gender, bool& plural) {
  const char c = at(text, p);
  plural = false;
  if (c == kMasculineOrdinal || c == kFeminineOrdinal) {
    gender = c == kMasculineOrdinal ? Gender::kMasculine : Gender::kFeminine;
    ++p;
    return true;
  }
  // A letter counts only with its period, or with "s" and a period; otherwise p stays put and the
  // letter is left for the main loop.
  if (c != 'o' && c != 'a') return false;
  gender = c == 'o' ? Gender::kMasculine : Gender::kFeminine;
  if (at(text, p + 1) == '.') {
    p += 2;
    return true;
  }
  if (at(text, p + 1) == 's' && at(text, p + 2) == '.') {
    plural = true;
    p += 3;
    return true;
  }
  return false;
}

}  // namespace

std::string TextNormalizer::numberAt(std::string_view text, size_t& p) const {
  if (isDashedDigitString(text, p)) return spellDigits(text, p);
  std::string zeros;
  // Stops before the last digit, so "007" gives "zero zero " and the value 7, while a lone "0" is
  // read as the value 0.
  while (p + 1 < text.size() && text[p] == '0' && isDigit(text[p + 1])) {
    zeros += "zero ";
    ++p;
  }
  int64_t value = 0;
  int digits = 0;
  while (p < text.size() && digits < kMaxDigits) {
    if (isDigit(text[p])) {
      value = value * 10 + (text[p] - '0');
      ++digits;
      ++p;
    } else if (isThousandsPoint(text, p)) {
      ++p;
    } else {
      break;
    }
  }
  Gender gender = Gender::kMasculine;
  bool plural = false;
  if (p < text.size() && text[p] != ' ' && takeOrdinalSuffix(text, p, gender, plural)) {
    // Leading zeros are not spoken before an ordinal.
    return ordinalWords(value, gender) + (plural ? "s" : "");
  }
  return zeros + cardinalWords(value);
}

std::string TextNormalizer::wordAt(std::string_view text, size_t& p) const {
  const size_t start = p;
  bool consonantsOnly = true;
  // Looking at p - 1 is valid because normalizeText calls this only on a letter, so a hyphen is
  // never the first character tested.
  while (p < text.size() && (isLetter(text[p]) || (text[p] == '-' && isLetter(text[p - 1])))) {
    if (isLetter(text[p]) && !isConsonant(text[p])) consonantsOnly = false;
    ++p;
  }
  const std::string_view word = text.substr(start, p - start);
  // A known abbreviation before a period is returned whole even if it has only consonants, so that
  // normalizeText can still look it up.
  if (!consonantsOnly || (at(text, p) == '.' && !abbreviations_.findAbbreviation(word).empty())) {
    return std::string(word);
  }
  std::string spelled;
  for (const char c : word) {
    spelled += ' ';
    spelled += charName(c);
  }
  return spelled;
}

std::string TextNormalizer::normalizeText(std::string_view text) const {
  // A text of one character is named, even a letter or a comma that would otherwise pass through.
  if (text.size() == 1) return std::string(charName(text[0]));
  std::string out;
  out.reserve(text.size() * 2);
  size_t p = 0;
  while (p < text.size()) {
    const char c = text[p];
    // A dash between blanks becomes a comma, which is later read as a pause.
    if (c == '-' && p > 0 && text[p - 1] == ' ' && at(text, p + 1) == ' ') {
      out += ',';
      ++p;
    } else if (c == '-' && isDigit(at(text, p + 1))) {
      out += "menos ";
      ++p;
    } else if (isDigit(c)) {
      out += ' ';
      out += numberAt(text, p);
      out += ' ';
      // "3,14" is read as 3, "vírgula", 14. Thousands points were already used up by numberAt, so
      // a point met here separates two numbers.
      while ((at(text, p) == ',' || at(text, p) == '.') && isDigit(at(text, p + 1))) {
        out += text[p] == ',' ? "v\xEDrgula " : "ponto ";
        ++p;
        out += numberAt(text, p);
        out += ' ';
      }
    } else if (isLetter(c)) {
      const std::string word = wordAt(text, p);
      const std::string_view expansion = at(text, p) == '.' && at(text, p + 1) == ' '
                                             ? abbreviations_.findAbbreviation(word)
                                             : std::string_view();
      if (expansion.empty()) {
        out += word;
      } else {
        out += expansion;
        // The abbreviation's period is dropped, so it does not end the phrase.
        ++p;
      }
    } else if (text.substr(p, 3) == "...") {
      // Tested before the single period, which would otherwise read the first of the three as
      // "ponto".
      out += "... ";
      p += 3;
    } else if (c == '.' && p + 1 < text.size() && text[p + 1] != ' ') {
      out += " ponto ";
      ++p;
    } else if (isPunctuation(c)) {
      out += c;
      ++p;
    } else if (isDroppedControl(c)) {
      ++p;
    } else {
      out += ' ';
      out += charName(c);
      out += ' ';
      ++p;
    }
  }
  return out;
}

}  // namespace celunova::tts
