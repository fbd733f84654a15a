// SPDX-License-Identifier: GPL-3.0-or-later
#include "br4_phones.h"

namespace celunova::tools {
namespace {

using K = PhoneKind;

// br4 writes the strong r as rr, the coda s and r as s2 and r2, the glides
// as y and w; x is the sound of "ch", j that of "j". br4 has no phone for
// the affricates of "tia" and "dia": its t-i and d-i are affricated.
constexpr Br4Phone kPhones[] = {
    {"_", "_:", K::kPause, false},     {"p", "p", K::kStop, false},
    {"b", "b", K::kStop, true},        {"t", "t", K::kStop, false},
    {"d", "d", K::kStop, true},        {"k", "k", K::kStop, false},
    {"g", "g", K::kStop, true},        {"f", "f", K::kFricative, false},
    {"v", "v", K::kFricative, true},   {"s", "s", K::kFricative, false},
    {"z", "z", K::kFricative, true},   {"x", "S", K::kFricative, false},
    {"j", "Z", K::kFricative, true},   {"s2", "s", K::kFricative, false},
    {"r2", "r", K::kLiquid, true},     {"r", "*", K::kLiquid, true},
    {"rr", "x", K::kFricative, false}, {"h", "h", K::kFricative, false},
    {"m", "m", K::kNasal, true},       {"m2", "m", K::kNasal, true},
    {"n", "n", K::kNasal, true},       {"nh", "n^", K::kNasal, true},
    {"l", "l", K::kLiquid, true},      {"lh", "l^", K::kLiquid, true},
    {"a", "a", K::kVowel, true},       {"@", "&", K::kVowel, true},
    {"e", "e", K::kVowel, true},       {"ee", "E", K::kVowel, true},
    {"i", "i", K::kVowel, true},       {"o", "o", K::kVowel, true},
    {"oo", "O", K::kVowel, true},      {"u", "u", K::kVowel, true},
    {"an", "&~", K::kVowel, true},     {"en", "e~", K::kVowel, true},
    {"in", "i~", K::kVowel, true},     {"on", "o~", K::kVowel, true},
    {"un", "u~", K::kVowel, true},     {"y", "j", K::kGlide, true},
    {"w", "w", K::kGlide, true},
};

}  // namespace

std::span<const Br4Phone> br4Phones() {
  return kPhones;
}

}  // namespace celunova::tools
