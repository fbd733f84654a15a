// SPDX-License-Identifier: GPL-3.0-or-later
// The first stage of the engine: any text the program shows becomes
// Portuguese words and the few punctuation marks the later stages know.
// Numbers are written out (cardinals to fifteen digits, ordinals, decimals,
// negatives, dashed digit strings one digit at a time), abbreviations
// followed by ". " are expanded, consonant-only words are spelled and other
// symbols are named. Text in and out is cp1252. The abbreviation table is
// borrowed and must outlive the normaliser.
#pragma once

#include <string>
#include <string_view>

#include "tts/abbreviations.h"

namespace celunova::tts {

class TextNormalizer {
 public:
  explicit TextNormalizer(const Abbreviations& abbreviations) : abbreviations_(abbreviations) {}

  std::string normalizeText(std::string_view text) const;

  // The words of the number at `p` (0-based), which moves past it.
  std::string numberAt(std::string_view text, size_t& p) const;
  // The word at `p` (a letter), spelled when it has no vowel; `p` moves past it.
  std::string wordAt(std::string_view text, size_t& p) const;

 private:
  const Abbreviations& abbreviations_;
};

}  // namespace celunova::tts
