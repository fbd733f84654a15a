// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers as Portuguese words, joined the way Brazilians say them. The
// word tables come from the caller: the recorded number words (plain file
// words) and the text-to-speech engine's written words share this one rule.
// Pure.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace celunova {

struct CardinalVocabulary {
  std::array<std::string_view, 10> units;     // zero .. nove
  std::array<std::string_view, 10> teens;     // dez .. dezenove
  std::array<std::string_view, 10> tens;      // vinte .. noventa at 2..9
  std::array<std::string_view, 10> hundreds;  // cento .. novecentos at 1..9
  // Trillions, billions, millions, thousands; each word ends with a blank.
  std::array<std::string_view, 4> scaleOne;
  std::array<std::string_view, 4> scaleMany;
};

inline constexpr int64_t kCardinalLimit = 1'000'000'000'000'000;  // 10^15

// One group of three digits, 0 <= value <= 999: "" for 0, "cem" for exactly 100, otherwise
// hundreds, tens and units joined with " e ".
std::string threeDigitWords(int value, const CardinalVocabulary& words);

// 0 <= n < kCardinalLimit ("zero" outside). Each scale word ends with a blank;
// "mil" never takes "um"; the last group is joined with "e " only when it is
// below one hundred or a whole hundred ("mil e cem", "mil duzentos e um",
// "dois milhões e quinhentos mil ").
std::string cardinalWords(int64_t n, const CardinalVocabulary& words);

}  // namespace celunova
