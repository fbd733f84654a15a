// SPDX-License-Identifier: GPL-3.0-or-later
// The nonsense word that carries one diphone when espeak-ng renders it: the
// two phones with a neutral neighbour on each side (a consonant next to a
// vowel, the vowel a next to a consonant, silence for the pause), every
// vowel of the pair stressed so that it is long and steady in its middle.
#pragma once

#include <string>
#include <vector>

#include "br4_phones.h"

namespace celunova::tools {

struct Carrier {
  std::string phonemes;               // espeak-ng phoneme input, without [[ ]]
  std::vector<std::string> expected;  // the phoneme events it must give, pauses left out
  int before = -1;                    // index in `expected` of the phone before the pair
  int left = -1;                      // the pair's phones; -1 for a pause
  int right = -1;
  int after = -1;
};

enum class CarrierJoin { kWithin, kWordBoundary };

Carrier makeCarrier(const Br4Phone& left, const Br4Phone& right,
                    CarrierJoin join = CarrierJoin::kWithin);

}  // namespace celunova::tools
