// SPDX-License-Identifier: GPL-3.0-or-later
// Where a Portuguese word is stressed, from its spelling alone: the last
// accented vowel, or else the last-but-one vowel group for words ending in
// a, e, o (and -s, -am, -em) and the last one for the rest, with the u of
// gu and qu before a vowel silent.
#pragma once

#include <string_view>

namespace celunova::tts {

// 1-based position of the stressed letter; 0 when the word has no vowel.
size_t stressPosition(std::string_view word);

// Words left without a stress mark: one or two letters, and a few
// function words (the word in upper case).
bool isUnstressedWord(std::string_view word);

}  // namespace celunova::tts
