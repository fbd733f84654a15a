// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/voice_list.h"

#include <algorithm>

#include "text/char_classes.h"

namespace celunova {
namespace {

// The language tag's next subtag starts here (or the tag ends).
bool endsSubtag(std::string_view language, size_t at) {
  // The size test comes first, so language[at] is not read at the end; a larger `at` must be ruled
  // out by the caller.
  return at == language.size() || language[at] == '-' || language[at] == '_';
}

bool startsWithTag(std::string_view language, std::string_view tag) {
  // The length is checked before endsSubtag indexes the text. "ptx" fails here, as 'x' is no
  // separator.
  if (language.size() < tag.size() || !endsSubtag(language, tag.size())) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    if (upperAscii(language[i]) != upperAscii(tag[i])) return false;
  }
  return true;
}

int rank(const VoiceEntry& voice) {
  if (isBrazilianPortuguese(voice.language)) return 0;
  return isPortuguese(voice.language) ? 1 : 2;
}

}  // namespace

bool isBrazilianPortuguese(std::string_view language) {
  // Plain "pt" also passes the first test, and substr(3) would throw on it. "pt-BR" leaves "BR" to
  // compare.
  return startsWithTag(language, "pt") && language.size() > 2 &&
         startsWithTag(language.substr(3), "br");
}

bool isPortuguese(std::string_view language) {
  return startsWithTag(language, "pt");
}

void sortPortugueseFirst(std::vector<VoiceEntry>& voices) {
  std::stable_sort(voices.begin(), voices.end(),
                   [](const VoiceEntry& a, const VoiceEntry& b) { return rank(a) < rank(b); });
}

PortugueseVoices portugueseVoices(const std::vector<VoiceEntry>& sorted) {
  PortugueseVoices found;
  for (size_t i = 0; i < sorted.size() && isPortuguese(sorted[i].language); ++i) {
    // Voices and variants share one count from 1: a voice, a variant and a voice give voices {1,
    // 3} and variants {2}.
    const int number = static_cast<int>(i) + 1;
    (sorted[i].variant.empty() ? found.voices : found.variants).push_back(number);
  }
  return found;
}

}  // namespace celunova
