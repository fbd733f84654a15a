// SPDX-License-Identifier: MIT
// The suite's two upper-casings of cp1252 text: a simple one that keeps the
// accents, and one that reduces accented letters to their plain capitals
// (used to compare names and search texts). Pure.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// a..z to A..Z, 224..255 lowered by 32; the rest unchanged.
std::string upperSimple(std::string_view text);

// a..z to A..Z; 128..255 to a plain capital, or "\xFE" for a character that
// has no letter.
std::string upperNoAccents(std::string_view text);

}  // namespace celunova
