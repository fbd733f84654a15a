// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/letter_rules.h"

#include "tts/language_file.h"
#include "tts/tts_letters.h"

namespace celunova::tts {
namespace {

using namespace letter_class;

// The word seen with its edges, 1-based: 0 lies before it, size + 1 after it.
class EdgedWord {
 public:
  // Keeps a view, so the word must outlive this object.
  explicit EdgedWord(std::string_view word) : word_(word) {}
  bool inside(size_t i) const { return i >= 1 && i <= word_.size(); }
  // Outside the word this gives '\0', so callers can compare letters without a range check first.
  char at(size_t i) const { return inside(i) ? word_[i - 1] : '\0'; }
  bool is(size_t i, uint8_t bits) const { return inside(i) && hasClass(at(i), bits); }
  size_t end() const { return word_.size() + 1; }

 private:
  std::string_view word_;
};

// `p` is the letter before the match, moving leftwards.
bool leftFits(std::string_view left, const EdgedWord& w, size_t p) {
  // Read from its last character, the one next to the match. p moves only after a letter was found
  // inside the word, so it stops at 0 and does not wrap.
  for (size_t k = left.size(); k-- > 0;) {
    const char c = left[k];
    switch (c) {
      case '#':
        if (!w.is(p, kVowel)) return false;
        --p;
        break;
      case '%':
        // An edge uses up no letter, so p stays.
        if (p != 0) return false;
        break;
      case ']':
        if (!w.is(p, kAO)) return false;
        --p;
        break;
      case '|':
        if (!w.is(p, kNRS)) return false;
        --p;
        break;
      case '_':
        // Fits the start of the word without using a letter; anywhere else it demands a vowel and
        // steps over it.
        if (p == 0) break;
        if (!w.is(p, kVowel)) return false;
        --p;
        break;
      default:
        if (!w.inside(p) || w.at(p) != c) return false;
        --p;
        break;
    }
  }
  return true;
}

// `p` is the letter after the match, moving rightwards.
bool rightFits(std::string_view right, const EdgedWord& w, size_t p) {
  for (const char c : right) {
    switch (c) {
      case '#':
        if (!w.is(p, kVowel)) return false;
        ++p;
        break;
      case '%':
        if (p != w.end()) return false;
        break;
      case '+':
        if (!w.is(p, kFront)) return false;
        ++p;
        break;
      case '&':
        if (!w.is(p, kSonorant)) return false;
        ++p;
        break;
      case '\\':
        // An optional S: stepped over when there, and no failure when not.
        if (w.at(p) == 'S') ++p;
        break;
      case '*':
        // Looks without moving on: the next element of the context tests this same letter again.
        if (!w.is(p, kConsonant) || w.at(p) == 'L' || w.at(p) == 'R') return false;
        break;
      case '[':
        // Also only looks: the word may end here, or a consonant other than H may follow.
        if (p != w.end() && (!w.is(p, kConsonant) || w.at(p) == 'H')) return false;
        break;
      default:
        if (!w.inside(p) || w.at(p) != c) return false;
        ++p;
        break;
    }
  }
  return true;
}

// Cuts a rule line into its four parts; false when it is not a rule.
bool cutRule(std::string_view line, TRegra& rule, std::string_view& reason) {
  const size_t open = line.find('(');
  // A missing bracket passes npos on through the next two searches, so the single test of `equals`
  // covers all three signs.
  const size_t close = open == std::string_view::npos ? open : line.find(')', open + 1);
  const size_t equals = close == std::string_view::npos ? close : line.find('=', close + 1);
  if (equals == std::string_view::npos) {
    reason = "not left(MATCH)right=phones";
    return false;
  }
  if (close == open + 1) {
    reason = "empty MATCH";
    return false;
  }
  // parse uses this byte minus 32 as an index, so a smaller one would fall before the array.
  if (static_cast<unsigned char>(line[open + 1]) < 32) {
    reason = "MATCH starts with a control character";
    return false;
  }
  const std::string_view phones = line.substr(equals + 1);
  rule.left = line.substr(0, open).substr(0, LetterRules::kContextSize);
  rule.match = line.substr(open + 1, close - open - 1).substr(0, LetterRules::kContextSize);
  rule.right = line.substr(close + 1, equals - close - 1).substr(0, LetterRules::kContextSize);
  // The comment is cut off first, so it does not count towards the size limit.
  rule.phones = phones.substr(0, phones.find('|')).substr(0, LetterRules::kPhonesSize);
  return true;
}

// The plain letter a context demands next to the match, or 0 when its
// nearest element is a class or an edge.
char plainLetter(std::string_view context, std::string_view classes) {
  // Looks at the first character only, so the caller must pass the element nearest the match
  // first.
  if (context.empty()) return 0;
  return classes.find(context[0]) == std::string_view::npos ? context[0] : '\0';
}

}  // namespace

bool ruleFits(const TRegra& rule, std::string_view word, size_t position) {
  // Matches are one to five letters: a plain loop beats a call to memcmp.
  const size_t length = rule.match.size();
  if (position + length > word.size()) return false;
  for (size_t k = 0; k < length; ++k) {
    if (word[position + k] != rule.match[k]) return false;
  }
  const EdgedWord w(word);
  // The 0-based position is also the 1-based place of the letter before the match. For S in CASA,
  // position 2, the left context starts at 2 (A) and the right one at 2 + 1 + 1 = 4 (A).
  return leftFits(rule.left, w, position) &&
         rightFits(rule.right, w, position + rule.match.size() + 1);
}

void LetterRules::freeRules() {
  for (auto& list : byFirst_)
    list.clear();
  count_ = 0;
}

LoadStatus LetterRules::parse(const std::vector<std::string>& lines, const std::string& fileName) {
  freeRules();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty() || line[0] == ';') continue;
    TRegra rule;
    std::string_view reason;
    if (!cutRule(line, rule, reason)) {
      // One bad line drops the rules read so far, so a failed load leaves none behind.
      freeRules();
      return LoadStatus::failed(kLoadError, lineDetail(fileName, i + 1, reason));
    }
    // The strings here and below must list the special elements of leftFits and rightFits. One
    // left out would be taken for a plain letter, and findRule would pass over rules that fit.
    // Both letters are worked out before the rule is moved away.
    const char before =
        rule.left.empty() ? '\0' : plainLetter(rule.left.substr(rule.left.size() - 1), "#%]|_");
    const char after = plainLetter(rule.right, "#%+&\\*[");
    byFirst_[static_cast<unsigned char>(rule.match[0]) - kFirstIndexed].push_back(
        {std::move(rule), before, after});
    ++count_;
  }
  if (count_ == 0) return LoadStatus::failed(kLoadError, fileName + ": no rules");
  return {};
}

LoadStatus LetterRules::loadRules(const std::string& fileName) {
  // Cleared before reading, so the old rules do not survive a file that cannot be read.
  freeRules();
  const LanguageText text = readLanguageFile(fileName);
  if (text.status != FileRead::kOk)
    return LoadStatus::failed(kLoadError, readDetail(fileName, text));
  return parse(text.lines, fileName);
}

// The pointer leads into the stored lists and holds until the rules are next freed or parsed.
const TRegra* LetterRules::findRule(std::string_view word, size_t position) const {
  if (position >= word.size()) return nullptr;
  const auto first = static_cast<unsigned char>(word[position]);
  if (first < kFirstIndexed) return nullptr;
  const char previous = position > 0 ? word[position - 1] : '\0';
  for (const IndexedRule& indexed : byFirst_[first - kFirstIndexed]) {
    // At the start of the word `previous` is '\0', so a rule that needs a letter before it is
    // passed over. These two tests only rule out: for A(S)A at position 2 of CASA both letters are
    // A, and ruleFits still decides.
    if (indexed.before != 0 && indexed.before != previous) continue;
    const size_t next = position + indexed.rule.match.size();
    if (indexed.after != 0 && (next >= word.size() || word[next] != indexed.after)) continue;
    // The list is in file order, so a special rule must stand before a general one with the same
    // first letter.
    if (ruleFits(indexed.rule, word, position)) return &indexed.rule;
  }
  return nullptr;
}

}  // namespace celunova::tts
