// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/line_words.h"

#include <cstdint>

#include "text/char_classes.h"

namespace celunova {
namespace {

// Finds words in a blank-padded field for reading, cursor moves and links, without changing it.
// Positions are 1-based and at() turns them into indexes, so callers check the range before using
// it. Runs of digits and runs of letters count as separate words, and textEnd marks where the
// padding begins.
uint8_t at(std::string_view field, int pos) {
  return static_cast<uint8_t>(field[pos - 1]);
}

// W and Y are not in the list, so they count like vowels and make a word speakable. Digits and
// signs are not consonants either, but the caller passes word letters.
bool isConsonant(uint8_t c) {
  return std::string_view("BCDFGHJKLMNPQRSTVXZ").find(static_cast<char>(upperAscii(c))) !=
         std::string_view::npos;
}

}  // namespace

int textEnd(std::string_view field) {
  const size_t last = field.find_last_not_of(' ');
  // One is added to turn the index into a position and one to step past the character: "abc  " has
  // its last letter at index 2 and gives 4.
  return last == std::string_view::npos ? 1 : static_cast<int>(last) + 2;
}

WordToRead nextWordToRead(std::string_view field, int pos) {
  const int size = static_cast<int>(field.size());
  WordToRead word;
  word.next = pos;
  int p = pos;
  while (p <= size && at(field, p) == ' ')
    ++p;
  if (p > size) return word;
  const int start = p;
  const uint8_t c = at(field, p);
  // A "-" starts a number even with no digit after it; "-5x" is read as "-5", and "x" is left for
  // the next call.
  if (isDigit(c) || c == '-') {
    ++p;
    while (p <= size && isDigit(at(field, p)))
      ++p;
    word.how = WordSound::Speak;
  } else if (isWordLetter(c)) {
    // In the loop below the consonant test must stay on the left of ||, because it also advances
    // p; with `voiced` first, the loop would stop moving after the first vowel.
    bool voiced = false;
    while (p <= size && isWordLetter(at(field, p)))
      voiced = !isConsonant(at(field, p++)) || voiced;
    word.how = voiced ? WordSound::Speak : WordSound::Spell;
  } else {
    ++p;
    word.how = WordSound::Spell;
  }
  word.text = std::string(field.substr(start - 1, p - start));
  word.next = p;
  return word;
}

WordMove nextWordStart(std::string_view field, int pos) {
  const int size = static_cast<int>(field.size());
  int p = pos;
  if (p <= size && at(field, p) != ' ') {
    if (isDigit(at(field, p))) {
      while (p <= size && isDigit(at(field, p)))
        ++p;
    } else {
      // The first character is taken whatever it is, so a sign joins the letters after it. From
      // position 1, "ab 12x  c" stops at 4, 6 and 9, then reaches the edge at 10.
      ++p;
      while (p <= size && isWordLetter(at(field, p)))
        ++p;
    }
  }
  while (p <= size && at(field, p) == ' ')
    ++p;
  const int end = textEnd(field);
  // Only padding is left, so the result is the end of the text, even if `pos` was already beyond
  // it.
  if (p >= end) return {end, true};
  return {p, false};
}

WordMove previousWordStart(std::string_view field, int pos) {
  int p = pos - 1;
  while (p >= 1 && at(field, p) == ' ')
    --p;
  if (p < 1) return {1, true};
  if (isDigit(at(field, p))) {
    while (p >= 1 && isDigit(at(field, p)))
      --p;
  } else if (isWordLetter(at(field, p))) {
    while (p >= 1 && isWordLetter(at(field, p)))
      --p;
  } else {
    --p;
  }
  // The loops stop one before the word, hence the 1 added.
  return {p + 1, false};
}

std::string linkWordAt(std::string_view field, int pos) {
  const int size = static_cast<int>(field.size());
  if (pos < 1 || pos > size || at(field, pos) == ' ') return {};
  int from = pos;
  int to = pos;
  while (from > 1 && at(field, from - 1) != ' ')
    --from;
  while (to < size && at(field, to + 1) != ' ')
    ++to;
  std::string_view word = field.substr(from - 1, to - from + 1);
  constexpr std::string_view kMarks = "\"(*-.<=>[_{";
  while (!word.empty() && kMarks.find(word.front()) != std::string_view::npos) {
    word.remove_prefix(1);
  }
  while (!word.empty() && kMarks.find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return std::string(word);
}

}  // namespace celunova
