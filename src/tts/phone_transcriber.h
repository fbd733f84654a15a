// SPDX-License-Identifier: GPL-3.0-or-later
// Letter-to-sound for an utterance: each tagged token ("555|casa") becomes a
// comment line carrying its pitch pattern, then its phones, one a line, the
// stressed one marked ">", and an empty line closing the word; punctuation
// becomes a pause phone. Across words a final "r2" or "s2" links to a
// following vowel as "r" or "z". The rules and exceptions are borrowed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tts/letter_rules.h"
#include "tts/word_exceptions.h"

namespace celunova::tts {

class PhoneTranscriber {
 public:
  PhoneTranscriber(const LetterRules& rules, const WordExceptions& exceptions)
      : rules_(rules), exceptions_(exceptions) {}

  // Items are three pitch digits, "|" and a token.
  std::vector<std::string> tokensToPhones(const std::vector<std::string>& items) const;

  // Appends the phone lines of an upper-case word; `stress` is the 1-based
  // stressed letter, 0 for none.
  void wordToPhones(std::string_view word, size_t stress, std::vector<std::string>& lines) const;

 private:
  void tokenToPhones(std::string_view token, std::vector<std::string>& lines) const;

  const LetterRules& rules_;
  const WordExceptions& exceptions_;
};

}  // namespace celunova::tts
