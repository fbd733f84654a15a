// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the stressed vowel of an unaccented Portuguese word by reading it from
// the end (the orthography's default stress rules) and writes it in upper case.
#pragma once

#include <string>

namespace celunova {

// `word`: lower case letters (and the diaeresis mark). Words with fewer than
// two vowels are left alone, except one vowel with a final "l".
void markDiphoneStress(std::string& word);

}  // namespace celunova
