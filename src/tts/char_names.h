// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken name of every cp1252 character ("séte", "Cê cedilha"), the way
// the normaliser says a lone character or a symbol. The accents of some
// names ("zéro", "arrôba") steer the letter-to-sound rules to the right
// vowel. Characters without a name give "".
#pragma once

#include <string_view>

namespace celunova::tts {

std::string_view charName(char c);

}  // namespace celunova::tts
