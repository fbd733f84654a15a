// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/cardinal_words.h"

namespace celunova {
namespace {

constexpr int kGroups = 5;  // trillions, billions, millions, thousands, units
constexpr int kThousands = 3;
constexpr int kUnits = 4;

// Brazilians put "e" before the last group only when nothing inside it
// carries an "e" of its own at the front: "mil e cinco", "mil e duzentos",
// but "mil duzentos e trinta".
bool joinsWithE(int group) {
  return group < 100 || group % 100 == 0;
}

}  // namespace

std::string threeDigitWords(int value, const CardinalVocabulary& words) {
  const int h = value / 100, t = value / 10 % 10, u = value % 10;
  if (value == 0) return {};
  if (value == 100) return "cem";
  std::string out;
  if (h != 0) {
    out = words.hundreds[h];
    if (t == 0 && u == 0) return out;
    out += " e ";
  }
  if (t == 1) return out += words.teens[u];
  if (t != 0) {
    out += words.tens[t];
    if (u == 0) return out;
    out += " e ";
  }
  return out += words.units[u];
}

std::string cardinalWords(int64_t n, const CardinalVocabulary& words) {
  if (n <= 0 || n >= kCardinalLimit) return std::string(words.units[0]);
  std::array<int, kGroups> groups{};
  for (int g = kGroups - 1; g >= 0; --g, n /= 1000)
    groups[g] = static_cast<int>(n % 1000);
  int last = kUnits;
  while (groups[last] == 0)
    --last;
  std::string result;
  for (int g = 0; g <= last; ++g) {
    if (groups[g] == 0) continue;
    if (g == last && !result.empty() && joinsWithE(groups[g])) result += "e ";
    if (g == kThousands && groups[g] == 1) {
      result += words.scaleOne[g];  // "mil", never "um mil"
      continue;
    }
    result += threeDigitWords(groups[g], words);
    if (g < kUnits) (result += ' ') += (groups[g] == 1 ? words.scaleOne : words.scaleMany)[g];
  }
  return result;
}

}  // namespace celunova
