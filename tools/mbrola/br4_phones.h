// SPDX-License-Identifier: GPL-3.0-or-later
// The phone set of the Brazilian MBROLA voice br4, each phone with the
// espeak-ng phoneme that renders it and what it is acoustically.
#pragma once

#include <span>
#include <string>

namespace celunova::tools {

enum class PhoneKind { kPause, kVowel, kGlide, kNasal, kLiquid, kStop, kFricative };

struct Br4Phone {
  const char* name;
  const char* espeak;
  PhoneKind kind;
  bool voiced;
};

std::span<const Br4Phone> br4Phones();

inline bool isVowel(const Br4Phone& p) {
  return p.kind == PhoneKind::kVowel;
}
// Consonants whose voicing stops or starts at their boundary with a voiced phone.
inline bool isVoicelessConsonant(const Br4Phone& p) {
  return !p.voiced && p.kind != PhoneKind::kPause;
}

}  // namespace celunova::tools
