// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a family numbers its voices: Brazilian Portuguese
// first, then the other Portuguese voices, then the rest, each group in the
// family's own order. Voice number n of the settings is the n-th of that list.
#pragma once

#include <string_view>
#include <vector>

#include "speech/system_voice.h"

namespace celunova {

// "pt-BR", "pt_br", "pt-br-x-..." (case ignored).
bool isBrazilianPortuguese(std::string_view language);
// "pt", "pt-PT", and the Brazilian ones.
bool isPortuguese(std::string_view language);

void sortPortugueseFirst(std::vector<VoiceEntry>& voices);

// The Portuguese voices of a list sorted as above, by their numbers in it:
// the voices themselves, and apart the variants of them (speech-dispatcher's
// espeak-ng gives each language about a hundred), so that a menu of the
// voices stays short.
struct PortugueseVoices {
  std::vector<int> voices;
  std::vector<int> variants;
};
PortugueseVoices portugueseVoices(const std::vector<VoiceEntry>& sorted);

}  // namespace celunova
