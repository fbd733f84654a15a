// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_stress.h"

#include <algorithm>

#include "diphone/diphone_chars.h"

namespace celunova {
namespace {

using namespace diphone;

bool isAEO(unsigned char c) {
  return c == 'a' || c == 'e' || c == 'o';
}
bool isIU(unsigned char c) {
  return c == 'i' || c == 'u';
}

// A letter that cannot take the stress by itself: a consonant or the "u" of
// "gu"/"qu" before a vowel (the u of gula is a vowel of its own).
bool silentBeforeNext(const std::string& w, size_t p) {
  const unsigned char c = static_cast<unsigned char>(w[p]);
  if (isConsonant(c)) return true;
  return c == 'u' && p > 0 && (w[p - 1] == 'g' || w[p - 1] == 'q') && p + 1 < w.size() &&
         isVowel(static_cast<unsigned char>(w[p + 1]));
}

// State 8 with a vowel at p: a following vowel stays stressed before a syllable
// closed by l, m, n, r, z (rainha, cair, juiz); rr opens the next syllable
// (bairro).
bool closedAfter(const std::string& w, size_t p) {
  if (p + 2 >= w.size()) return false;
  const unsigned char c = static_cast<unsigned char>(w[p + 2]);
  if (c != 'l' && c != 'm' && c != 'n' && c != 'r' && c != 'z') return false;
  if (p + 3 >= w.size()) return false;
  const unsigned char d = static_cast<unsigned char>(w[p + 3]);
  if (d == 'h') return c == 'n';
  return d != 'r' && isConsonant(d);
}

}  // namespace

void markDiphoneStress(std::string& word) {
  const auto vowels = std::count_if(word.begin(), word.end(),
                                    [](char c) { return isVowel(static_cast<unsigned char>(c)); });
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
      case 1:
        if (isVowel(c)) return markAt(p);
        break;
      case 2:
        if (c == 'a' || c == 'e') {
          state = 5;
        } else if (isIU(c)) {
          // After another vowel the i or u of -im, -um is a syllable of its
          // own, and stressed (amendoim, Bombaim).
          if (p > 0 && !silentBeforeNext(word, p - 1) &&
              isVowel(static_cast<unsigned char>(word[p - 1])))
            return markAt(p);
          state = 3;
        } else if (c == 'o') {
          return markAt(p);
        }
        break;
      case 3:
        if (isConsonant(c)) return markAt(p + 1);
        if (isVowel(c)) return markAt(silentBeforeNext(word, p) ? p + 1 : p);
        break;
      case 4:
        if (isAEO(c))
          state = 5;
        else if (isIU(c))
          state = 3;
        else if (c == 'n' && p + 2 == word.size())
          state = 2;  // -ns is the plural of -m (bombons, homens, jardins)
        break;
      case 5:
        if (isAEO(c)) return markAt(p);
        // The u of -que, -gue is silent: the syllable before takes the stress.
        if (isIU(c) && !silentBeforeNext(word, p)) state = 8;
        break;
      case 8:
        if (silentBeforeNext(word, p)) return markAt(p + 1);
        if (isVowel(c) && closedAfter(word, p)) return markAt(p + 1);
        return markAt(p);
    }
  }
  // An i or u that begins the word (isso, uma) is the vowel before the ending.
  if (state == 8) markAt(0);
}

void markAccentStress(std::string& word) {
  // A diminutive keeps its stem's accent but takes the stress (pãozinho).
  for (const std::string_view suffix : {"zinho", "zinha", "zinhos", "zinhas"}) {
    if (word.size() > suffix.size() + 1 && word.ends_with(suffix)) {
      word[word.size() - suffix.size() + 1] = 'I';
      return;
    }
  }
  // The acute or circumflex accent, or else the tilde, marks the stress
  // (órgão, bênção, irmã).
  for (const std::string_view marks : {"'^", "~"}) {
    for (size_t i = 1; i < word.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(word[i - 1]);
      if (marks.find(word[i]) != std::string_view::npos && isVowel(c)) {
        word[i - 1] = static_cast<char>(upperAscii(c));
        return;
      }
    }
  }
}

}  // namespace celunova
