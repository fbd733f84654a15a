// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's two upper-casing rules for cp1252 text: the simple one that
// keeps accents, and the one that folds accented letters to their base letter
// (used to compare names and find options by first letter).
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// a..z to A..Z and 224..255 lowered by 32 (à becomes À); the rest unchanged.
std::string upperSimple(std::string_view text);

// a..z to A..Z; 128..255 to their base letter, or 254 ("þ") when they have none.
std::string upperNoAccents(std::string_view text);

}  // namespace celunova
