// SPDX-License-Identifier: GPL-3.0-or-later
// Word rules of the line editor over a blank-padded field, 1-based positions:
// reading the next word, moving by words, and the word opened as a link.
// Pure functions; the editor adds the sounds.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// Position just after the last non-blank character (1 when all blank).
int textEnd(std::string_view field);

enum class WordSound : uint8_t { None, Speak, Spell };

struct WordToRead {
  int next = 0;  // position just after the word; unchanged at the end of the field
  std::string text;
  WordSound how = WordSound::None;  // None: nothing left to read
};

// F1: the word from `pos` on. Numbers (a digit or "-" and the digits after
// it) and words with a vowel-like character are spoken; consonant-only runs
// and single other characters are spelled.
WordToRead nextWordToRead(std::string_view field, int pos);

struct WordMove {
  int pos = 1;
  bool hitEdge = false;  // the start or the end of the text was passed
};

WordMove nextWordStart(std::string_view field, int pos);
WordMove previousWordStart(std::string_view field, int pos);

// F12: the run of non-blanks around `pos`, without the marks that
// surround addresses in prose.
std::string linkWordAt(std::string_view field, int pos);

}  // namespace celunova
