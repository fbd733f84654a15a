// SPDX-License-Identifier: GPL-3.0-or-later
// Text to diphone phonetics: cp1252 letters become a bracketed phone string,
// one "[...]" per word, phone groups separated by blanks and the stressed
// vowel in upper case (see docs/diphones.md).
#pragma once

#include <string>
#include <string_view>

namespace celunova {

class DiphoneExceptions;
class DiphoneRules;

// Accented characters become a letter and an accent mark; W and Y next to a
// letter become the vowels u and i; unmapped and control codes become
// blank, NUL, blank.
std::string mapDiphoneCharacters(std::string_view text);

// One word (lower case letters and marks) after the exceptions and the stress
// marking: the form the rules read.
std::string prepareDiphoneWord(std::string word, const DiphoneExceptions& exceptions);

std::string textToDiphonePhonetics(std::string_view text, const DiphoneRules& rules,
                                   const DiphoneExceptions& exceptions);

}  // namespace celunova
