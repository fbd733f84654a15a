// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_br4.h"

#include <string_view>

namespace celunova::tools {
namespace {

bool isVowelChar(char c) {
  return std::string_view("a&EeiOouyIU").find(c) != std::string_view::npos;
}

// Marks that carry no phone: stress, syllable and length signs, the
// release after a tap ("@-"), pauses.
bool isMark(char c) {
  return std::string_view("',;:#@-_|~").find(c) != std::string_view::npos;
}

// Whether a vowel or glide comes next, past marks.
bool vowelFollows(const std::string& s, size_t i) {
  // "~" is a mark too, but it ends the search: what follows then does not count as a vowel.
  while (i < s.size() && isMark(s[i]) && s[i] != '~')
    ++i;
  return i < s.size() && (isVowelChar(s[i]) || s[i] == 'w' || s[i] == 'j');
}

// Open and closed e, and likewise o, share one nasal phone. Anything else comes back unchanged, so
// consonants and vowels already nasal are unaffected.
std::string nasal(const std::string& vowel) {
  if (vowel == "a") return "an";
  if (vowel == "e" || vowel == "ee") return "en";
  if (vowel == "i") return "in";
  if (vowel == "o" || vowel == "oo") return "on";
  if (vowel == "u") return "un";
  return vowel;
}

// Reads the phoneme string once from left to right with i_ as cursor, appending to word_. It keeps
// a reference to the string, which must outlive it, and run() moves the result out, so an instance
// serves for one word.
class Mapper {
 public:
  explicit Mapper(const std::string& s) : s_(s) {}

  Br4Word run() {
    // The loop has no step of its own: each branch, or the method it calls, must advance i_.
    for (i_ = 0; i_ < s_.size();) {
      const char c = s_[i_];
      if (c == '(') {  // a language switch such as "(fr)"
        const size_t close = s_.find(')', i_);
        // An unclosed parenthesis swallows the rest of the word.
        i_ = close == std::string::npos ? s_.size() : close + 1;
      } else if (c == '\'') {
        // The mark comes before the syllable, so it is held until push meets a nucleus: in "'ka"
        // the k passes and the a, index 1, is stressed.
        stressNext_ = true;
        ++i_;
      } else if (c == '~') {
        nasalizeLast();
        ++i_;
      } else if (isMark(c)) {
        ++i_;
      } else if (isVowelChar(c)) {
        vowel(c);
      } else {
        consonant(c);
      }
    }
    // Has to wait for the end, since it depends on what followed the nasal vowel.
    finishNasalDiphthong();
    return std::move(word_);
  }

 private:
  bool afterVowel() const { return !word_.phones.empty() && isBr4Nucleus(word_.phones.back()); }
  // A vowel, or a diphthong's glide after one (the ei of sempre).
  bool afterVowelSound() const {
    const auto& p = word_.phones;
    if (afterVowel()) return true;
    return p.size() >= 2 && (p.back() == "y" || p.back() == "w") && isBr4Nucleus(p[p.size() - 2]);
  }
  void push(std::string phone) {
    if (stressNext_ && isBr4Nucleus(phone)) {
      word_.stressed = static_cast<int>(word_.phones.size());
      stressNext_ = false;
    }
    word_.phones.push_back(std::move(phone));
  }

  void vowel(char c) {
    ++i_;
    // The conditional yields a copy, not a reference into the vector, so it stays valid when push
    // grows the vector.
    const std::string& last = word_.phones.empty() ? std::string() : word_.phones.back();
    switch (c) {
      case 'a':
      case '&':
        return push("a");
      case 'E':
        return push("ee");
      case 'O':
        return push("oo");
      case 'e':
      case 'o':
      case 'i':
      case 'u':
        return push(std::string(1, c));
      case 'y':
      case 'I':
        // A glide needs a vowel before it, a different one, and no stress pending: "aI" gives a y,
        // while "a'I" gives a i.
        return push(afterVowel() && last != "i" && !stressNext_ ? "y" : "i");
      default:  // 'U'
        return push(afterVowel() && last != "u" && !stressNext_ ? "w" : "u");
    }
  }

  // A nasal consonant or "~" after a vowel makes it a nasal vowel; a
  // diphthong ei, ai before it becomes the nasal vowel itself.
  void nasalizeLast() {
    auto& p = word_.phones;
    if (p.empty()) return;
    // The glide is removed and the place of the vowel remembered, so finishNasalDiphthong can put
    // it back if the word ends there.
    if (p.size() >= 2 && p.back() == "y" && isBr4Nucleus(p[p.size() - 2])) {
      p.pop_back();
      p.back() = nasal(p.back());
      nasalDiphthong_ = p.size() - 1;
      return;
    }
    // Here the glide stays and the vowel before it turns nasal: a w becomes an w.
    if (p.size() >= 2 && p.back() == "w" && isBr4Nucleus(p[p.size() - 2])) {
      p[p.size() - 2] = nasal(p[p.size() - 2]);
      return;
    }
    p.back() = nasal(p.back());
  }

  // -em, -ens at the end of a word keep their glide: bem = b en y.
  void finishNasalDiphthong() {
    auto& p = word_.phones;
    if (nasalDiphthong_ == std::string::npos) return;
    const size_t after = nasalDiphthong_ + 1;
    // The glide returns when nothing, or just a final s2, follows: b en becomes b en y, and en s2
    // becomes en y s2. In s en p r i a p follows, so none is added. Insertion after the vowel
    // leaves its stress index right.
    if (after == p.size() || (after + 1 == p.size() && p[after] == "s2")) {
      p.insert(p.begin() + static_cast<long>(after), "y");
    }
  }

  void consonant(char c) {
    const char next = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
    ++i_;
    // Two-character phonemes are taken first, with a second step of the cursor; otherwise the S of
    // "tS" would be read again as x.
    if (c == 't' && next == 'S') return ++i_, push("t");
    if (c == 'd' && next == 'Z') return ++i_, push("d");
    if (c == 'n' && next == '^') return ++i_, push("nh");
    if (c == 'l' && next == '^') return ++i_, push("lh");
    if (c == 'l' && next == 'j') return ++i_, push("lh");
    // Taken with the cursor past the consonant, so it tells whether that consonant opens a
    // syllable or closes one.
    const bool vowelNext = vowelFollows(s_, i_);
    switch (c) {
      case 'N':
        return nasalizeLast();
      case 'm':
      case 'n':
        // Folded into the vowel when closing a syllable: "kampu" gives k an p u. Before a vowel,
        // or with no vowel sound ahead of it, the consonant stays.
        if (afterVowelSound() && !vowelNext) return nasalizeLast();
        return push(std::string(1, c));
      case 'S':
        return push("x");
      case 'Z':
        return push("j");
      case 'x':
      case 'h':
        return push("rr");
      case '*':
      case 'r':
        return push(vowelNext ? "r" : "r2");
      case 'R':
        return push("r");
      case 's':
        return push(vowelNext ? "s" : "s2");
      case 'z':
        return push(vowelNext ? "z" : "s2");
      case 'l':
        return push(vowelNext ? "l" : "w");
      case 'j':
        return push("y");
      default:
        return push(std::string(1, c));
    }
  }

  const std::string& s_;
  size_t i_ = 0;
  bool stressNext_ = false;
  size_t nasalDiphthong_ = std::string::npos;
  Br4Word word_;
};

}  // namespace

bool isBr4Nucleus(const std::string& phone) {
  // The first character decides, so an, ee and oo count as nuclei while the glides y and w do not.
  return !phone.empty() && std::string_view("aeiou@").find(phone[0]) != std::string_view::npos;
}

Br4Word espeakToBr4(const std::string& phonemes) {
  return Mapper(phonemes).run();
}

}  // namespace celunova::tools
