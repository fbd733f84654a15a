// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_stress.h"

#include <algorithm>

#include "diphone/diphone_chars.h"

namespace celunova {
namespace {

using namespace diphone;

// Chooses the stressed vowel with a small state machine that reads the word from its last letter
// to its first. The state records which ending has been seen, and the first letter that settles
// the matter is raised to upper case and ends the search. In "casa" the final a leads to state 5
// and the next a is marked, giving "cAsa".
bool isAEO(unsigned char c) {
  return c == 'a' || c == 'e' || c == 'o';
}
bool isIU(unsigned char c) {
  return c == 'i' || c == 'u';
}

// A letter that cannot take the stress by itself: a consonant or the "u" of
// "gu"/"qu".
bool silentBeforeNext(const std::string& w, size_t p) {
  const unsigned char c = static_cast<unsigned char>(w[p]);
  if (isConsonant(c)) return true;
  return c == 'u' && p > 0 && (w[p - 1] == 'g' || w[p - 1] == 'q');
}

// State 8 with a vowel at p: a following vowel stays stressed before a syllable
// closed by l, m, n, r, z (rainha, cair, juiz).
bool closedAfter(const std::string& w, size_t p) {
  if (p + 2 >= w.size()) return false;
  const unsigned char c = static_cast<unsigned char>(w[p + 2]);
  if (c != 'l' && c != 'm' && c != 'n' && c != 'r' && c != 'z') return false;
  if (p + 3 >= w.size()) return false;
  const unsigned char d = static_cast<unsigned char>(w[p + 3]);
  // An h counts as closing only in "nh", and an r only in "rr"; otherwise the next letter has to
  // be a consonant.
  if (d == 'h') return c == 'n';
  if (d == 'r') return c == 'r';
  return isConsonant(d);
}

}  // namespace

void markDiphoneStress(std::string& word) {
  const auto vowels = std::count_if(word.begin(), word.end(),
                                    [](char c) { return isVowel(static_cast<unsigned char>(c)); });
  // "sal" passes with its single vowel and becomes "sAl"; other words with one vowel stay as they
  // are.
  if (vowels < 2 && !(vowels == 1 && !word.empty() && word.back() == 'l')) return;

  const auto markAt = [&](size_t p) {
    if (p < word.size())
      word[p] = static_cast<char>(upperAscii(static_cast<unsigned char>(word[p])));
  };
  int state = 0;
  for (size_t p = word.size(); p-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(word[p]);
    switch (state) {
      case 0:
        if (isAEO(c))
          state = 5;
        else if (isIU(c))
          state = 3;
        else if (c == 'l' || c == 'n' || c == 'r' || c == 'x' || c == 'z')
          state = 1;
        else if (c == 'm')
          state = 2;
        else if (c == 's')
          state = 4;
        break;
      // After a final l, n, r, x or z the nearest vowel takes the stress: "animal" gives "animAl".
      case 1:
        if (isVowel(c)) return markAt(p);
        break;
      case 2:
        if (c == 'a' || c == 'e')
          state = 5;
        else if (isIU(c))
          state = 3;
        else if (c == 'o')
          return markAt(p);
        break;
      case 3:
        if (isConsonant(c)) return markAt(p + 1);
        // The final i or u is at p + 1. In "aqui" the u belongs to the q, so the i is marked; in
        // "caiu" the i before the u is marked instead.
        if (isVowel(c)) return markAt(silentBeforeNext(word, p) ? p + 1 : p);
        break;
      case 4:
        if (isAEO(c))
          state = 5;
        else if (isIU(c))
          state = 3;
        break;
      case 5:
        if (isAEO(c)) return markAt(p);
        // An i or u is not settled yet: the letter before it decides in state 8.
        if (isIU(c)) state = 8;
        break;
      case 8:
        if (silentBeforeNext(word, p)) return markAt(p + 1);
        // The candidate i or u is at p + 1. In "rainha" the "nh" after it gives "raInha"; in
        // "caixa" the x does not close the syllable, so the a is marked.
        if (isVowel(c) && closedAfter(word, p)) return markAt(p + 1);
        return markAt(p);
    }
  }
}

}  // namespace celunova
