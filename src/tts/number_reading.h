// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read as a Brazilian reads them, in cp1252 words: cardinals up to
// fifteen digits, ordinals up to 1999 (larger ones are read as cardinals).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "speech/cardinal_words.h"

namespace celunova::tts {

enum class Gender { kMasculine, kFeminine };

// Three digit characters, hundreds first; "000" gives "".
std::string groupWords(std::string_view digits);
// 0 <= value < kCardinalLimit.
std::string cardinalWords(int64_t value);
std::string ordinalWords(int64_t value, Gender gender);

}  // namespace celunova::tts
