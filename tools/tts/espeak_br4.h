// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng's Brazilian Portuguese phonemes written with the phones of the
// MBROLA br4 voice, so that our rules can be measured against them. The
// mapping is the one docs/tts.md describes: affricates as plain t and d, the
// tap as r before a vowel and r2 elsewhere, a coda s as s2, nasal vowels as
// one phone (an en in on un) with the following nasal consonant folded in,
// i and u after a vowel as the glides y and w, a coda l as w.
#pragma once

#include <string>
#include <vector>

namespace celunova::tools {

struct Br4Word {
  std::vector<std::string> phones;
  int stressed = -1;  // index into phones; -1 when espeak marks none
};

Br4Word espeakToBr4(const std::string& phonemes);

// The vowel nuclei of br4 (glides excluded).
bool isBr4Nucleus(const std::string& phone);

}  // namespace celunova::tools
