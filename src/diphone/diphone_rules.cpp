// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_rules.h"

#include "diphone/diphone_chars.h"
#include "diphone/diphone_files.h"

namespace celunova {
namespace {

using namespace diphone;

// Parses letter-to-sound rules from text and picks the one that applies at a given place in a
// word. parseLine cuts a line into left context, match, right context and phones, and appends the
// rule to the list for the first character of its match. find goes straight to that list and
// returns the first rule that diphoneRuleFits accepts, so the order in which rules were added
// decides between several that fit. Fitting compares the match and then walks outwards on both
// sides, one context element at a time, with letter case folded.
constexpr size_t kContextSize = 5;
constexpr size_t kPhonesSize = 11;

// The word seen with its edges: index 0 and size + 1 lie outside it.
class EdgedWord {
 public:
  explicit EdgedWord(std::string_view word) : word_(word) {}
  // 1-based; 0 outside the word.
  unsigned char at(size_t i) const {
    // The 0 for an outside index lets the context walks look one letter past either edge without a
    // bounds test of their own.
    return i >= 1 && i <= word_.size() ? static_cast<unsigned char>(word_[i - 1]) : 0;
  }
  bool inside(size_t i) const { return i >= 1 && i <= word_.size(); }
  size_t size() const { return word_.size(); }

 private:
  std::string_view word_;
};

bool isVowelOrMark(unsigned char c) {
  return isVowel(c) || isMark(c);
}

// Left context: `p` is the 1-based index of the letter before the match and
// moves leftwards (0 = before the word).
bool leftFits(std::string_view left, const EdgedWord& w, size_t p) {
  // Starts with the context character next to the match: AB before (S) wants b right before the s
  // and a before that.
  for (size_t k = left.size(); k-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(left[k]);
    switch (c) {
      case '#':
        if (!isVowelOrMark(w.at(p))) return false;
        // The run stops at the start of the word because at() gives 0 there; 0 must count as
        // neither vowel nor mark, or p would wrap below zero.
        while (isVowelOrMark(w.at(p)))
          --p;
        break;
      case '%':
        if (p != 0) return false;
        break;
      case ']':
        // The marked form is two letters long: in "o~s" with the match on s, p goes from 2 to 0.
        if (isMark(w.at(p)) && isAO(w.at(p - 1)) && p >= 2) {
          p -= 2;
        } else if (isAO(w.at(p))) {
          --p;
        } else {
          return false;
        }
        break;
      case '_':
        // The start of the word satisfies this element and uses up nothing.
        if (p == 0) break;
        if (isVowel(w.at(p))) {
          --p;
        } else if (p >= 2 && isMark(w.at(p)) && isVowel(w.at(p - 1))) {
          p -= 2;
        } else {
          return false;
        }
        break;
      case '|': {
        const unsigned char x = upperAscii(w.at(p));
        if (x != 'N' && x != 'R' && x != 'S') return false;
        --p;
        break;
      }
      default:
        if (!w.inside(p) || upperAscii(w.at(p)) != upperAscii(c)) return false;
        --p;
        break;
    }
  }
  return true;
}

// Right context: `p` is the 1-based index of the letter after the match and
// moves rightwards (size + 1 = after the word).
bool rightFits(std::string_view right, const EdgedWord& w, size_t p) {
  const size_t end = w.size() + 1;
  for (const char ch : right) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const unsigned char x = upperAscii(w.at(p));
    switch (c) {
      case '#':
        if (!isVowelOrMark(w.at(p))) return false;
        while (isVowelOrMark(w.at(p)))
          ++p;
        break;
      case '%':
        if (p != end) return false;
        break;
      case '&':
        if (x != 'L' && x != 'M' && x != 'N' && x != 'R' && x != 'Z') return false;
        ++p;
        break;
      // Looks ahead without moving p, so "*T" tests the same letter twice: first as a consonant,
      // then as a t.
      case '*':
        if (!isConsonant(x) || x == 'R' || x == 'L') return false;
        break;
      case '+':
        if (!isFrontVowel(x)) return false;
        ++p;
        if (isMark(w.at(p))) ++p;
        break;
      // Like '*' and '%', this leaves p where it is; a following element sees the same letter.
      case '[':
        if (p != end && !(isConsonant(x) && x != 'H')) return false;
        break;
      case '\\':
        // Optional, so it cannot fail. With "\%" and the match on the first letter, "ss" moves p
        // from 2 to the end at 3, while "s" already has p at its end, 2.
        if (x == 'S') ++p;
        break;
      default:
        if (!w.inside(p) || x != upperAscii(c)) return false;
        ++p;
        break;
    }
  }
  return true;
}

}  // namespace

bool diphoneRuleFits(const DiphoneRule& rule, std::string_view word, size_t position) {
  if (position + rule.match.size() > word.size()) return false;
  // Only the word's side is folded here, so the match must already be in upper case, as parseLine
  // leaves it.
  for (size_t k = 0; k < rule.match.size(); ++k) {
    if (upperAscii(static_cast<unsigned char>(word[position + k])) !=
        static_cast<unsigned char>(rule.match[k])) {
      return false;
    }
  }
  const EdgedWord w(word);
  // The 0-based position equals the 1-based index of the letter before the match. For "casa",
  // match S at 2, the left walk starts at letter 2 and the right walk at letter 4.
  return leftFits(rule.left, w, position) &&
         rightFits(rule.right, w, position + rule.match.size() + 1);
}

DiphoneRules::Line DiphoneRules::parseLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
    line.remove_suffix(1);
  if (line.find_first_not_of(' ') == std::string_view::npos || line[0] == ';')
    return Line::kIgnored;
  const size_t open = line.find('(');
  // Each search starts where the previous one ended, so the three signs must come in the order ( )
  // =, and "=(A)" is malformed. An empty match is refused too, which makes reading match[0] below
  // valid.
  const size_t close = line.find(')', open == std::string_view::npos ? 0 : open);
  const size_t equals = line.find('=', close == std::string_view::npos ? 0 : close);
  if (open == std::string_view::npos || close == std::string_view::npos ||
      equals == std::string_view::npos || close == open + 1) {
    return Line::kMalformed;
  }
  DiphoneRule rule;
  rule.left = std::string(line.substr(0, open).substr(0, kContextSize));
  rule.match = std::string(line.substr(open + 1, close - open - 1).substr(0, kContextSize));
  rule.right = std::string(line.substr(close + 1, equals - close - 1).substr(0, kContextSize));
  std::string_view phones = line.substr(equals + 1);
  // The phones end at the first '|' after the equals sign, or at the end of the line. A '|' in the
  // left context is untouched by this.
  phones = phones.substr(0, phones.find('|'));
  rule.phones = std::string(phones.substr(0, kPhonesSize));
  for (char& c : rule.match)
    c = static_cast<char>(upperAscii(static_cast<unsigned char>(c)));
  const int first = static_cast<unsigned char>(rule.match[0]);
  // Checked after the change to upper case, since this character becomes the index into byFirst_.
  if (first < kFirst || first > kLast) return Line::kMalformed;
  byFirst_[first - kFirst].push_back(std::move(rule));
  return Line::kRule;
}

// Adds to the rules already held; call clear() first to replace them.
int DiphoneRules::parse(std::string_view text) {
  int skipped = 0;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    if (parseLine(text.substr(0, eol)) == Line::kMalformed) ++skipped;
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
  }
  return skipped;
}

bool DiphoneRules::load(const std::string& path) {
  const auto text = readDiphoneFile(path);
  if (!text) return false;
  parse(*text);
  return true;
}

// The pointer refers into a stored list, so adding rules or calling clear() can invalidate it.
const DiphoneRule* DiphoneRules::find(std::string_view word, size_t position) const {
  if (position >= word.size()) return nullptr;
  const int first = upperAscii(static_cast<unsigned char>(word[position]));
  if (first < kFirst || first > kLast) return nullptr;
  for (const DiphoneRule& rule : byFirst_[first - kFirst]) {
    if (diphoneRuleFits(rule, word, position)) return &rule;
  }
  return nullptr;
}

std::span<const DiphoneRule> DiphoneRules::rulesFor(unsigned char first) const {
  const int c = upperAscii(first);
  if (c < kFirst || c > kLast) return {};
  return byFirst_[c - kFirst];
}

size_t DiphoneRules::size() const {
  size_t n = 0;
  for (const auto& list : byFirst_)
    n += list.size();
  return n;
}

void DiphoneRules::clear() {
  for (auto& list : byFirst_)
    list.clear();
}

}  // namespace celunova
