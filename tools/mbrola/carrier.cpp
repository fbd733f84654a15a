// SPDX-License-Identifier: GPL-3.0-or-later
#include "carrier.h"

#include <cstring>

namespace celunova::tools {
namespace {

// A labial disturbs a vowel's formants least; the open a is the most neutral vowel.
const char* neighbour(const Br4Phone& phone) {
  return isVowel(phone) ? "p" : "a";
}

struct Phoneme {
  std::string input;
  std::string event;  // the name espeak-ng reports it by
};

// The affricates of "tia" and "dia" live in br4's t-i and d-i units. espeak-ng
// drops an l before a consonant, but keeps its coda variant l/.
Phoneme espeakOf(const Br4Phone& phone, const Br4Phone* next) {
  const std::string name = phone.name;
  const auto nextIs = [&](const char* n) { return next && std::strcmp(next->name, n) == 0; };
  const bool frontHigh = nextIs("i") || nextIs("in") || nextIs("y");
  if (frontHigh && name == "t") return {"tS", "tS"};
  if (frontHigh && name == "d") return {"dZ", "dZ"};
  const bool consonantNext =
      next && !isVowel(*next) && next->kind != PhoneKind::kGlide && next->kind != PhoneKind::kPause;
  if (name == "l" && consonantNext) return {"l/", "l"};
  return {phone.espeak, phone.espeak};
}

Phoneme neighbourOf(const Br4Phone& phone) {
  return {neighbour(phone), neighbour(phone)};
}

void append(Carrier& c, const Phoneme& phoneme, bool stressed, int* index) {
  if (stressed) c.phonemes += "'";
  c.phonemes += phoneme.input;
  if (index) *index = static_cast<int>(c.expected.size());
  c.expected.push_back(phoneme.event);
}

}  // namespace

Carrier makeCarrier(const Br4Phone& left, const Br4Phone& right, CarrierJoin join) {
  Carrier c;
  if (left.kind == PhoneKind::kPause) {
    c.phonemes = "_:";
  } else {
    append(c, neighbourOf(left), false, &c.before);
    append(c, espeakOf(left, &right), isVowel(left), &c.left);
  }
  // A word boundary keeps espeak-ng from fusing two consonants into one (t s into ts).
  if (join == CarrierJoin::kWordBoundary) c.phonemes += "||";
  if (right.kind == PhoneKind::kPause) {
    c.phonemes += "_:";
  } else {
    append(c, espeakOf(right, nullptr), isVowel(right), &c.right);
    append(c, neighbourOf(right), false, &c.after);
  }
  return c;
}

}  // namespace celunova::tools
