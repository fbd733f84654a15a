// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_rules.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

using Line = DiphoneRules::Line;

// Tests the rule parser and the matcher separately, then together. Single lines go through
// parseLine and come back through rulesFor, where sameRule compares all four fields. A small file
// text shows that order is kept and that find uses it. The context elements are tried on
// hand-built rules passed straight to diphoneRuleFits, so no parsing is involved there.
bool sameRule(const DiphoneRule& a, const DiphoneRule& b) {
  return a.left == b.left && a.match == b.match && a.right == b.right && a.phones == b.phones;
}

TEST(DiphoneRulesTest, ReadsRuleLinesAndRejectsMalformedOnes) {
  struct Case {
    std::string line;
    Line expected;
    DiphoneRule rule;
  } cases[] = {
      {"(A)=a|", Line::kRule, {"", "A", "", "a"}},
      {"#(B)+= b|", Line::kRule, {"#", "B", "+", " b"}},
      {"(c)=k", Line::kRule, {"", "C", "", "k"}},  // lower case match; phones to the end
      {"(R)[=r|\r", Line::kRule, {"", "R", "[", "r"}},
      {"|(R)= rr|tail", Line::kRule, {"|", "R", "", " rr"}},
      {"ABCDEFG(HIJKLMN)OPQRSTU=0123456789ABCDEF|",
       Line::kRule,
       {"ABCDE", "HIJKL", "OPQRS", "0123456789A"}},
      {"(H)=|", Line::kRule, {"", "H", "", ""}},
      {"(E)=a=b|", Line::kRule, {"", "E", "", "a=b"}},
      {"; a comment (A)=b|", Line::kIgnored, {}},
      {"", Line::kIgnored, {}},
      {"   \r", Line::kIgnored, {}},
      {"A)=a|", Line::kMalformed, {}},
      {"(A=a|", Line::kMalformed, {}},
      {"(A)a|", Line::kMalformed, {}},
      {"()=a|", Line::kMalformed, {}},
      {"(~A)=a|", Line::kMalformed, {}},  // outside the indexed characters 32..95
      {"(\x01)=a|", Line::kMalformed, {}},
      {"=(A)", Line::kMalformed, {}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so the sizes checked below count this line alone.
    DiphoneRules rules;
    EXPECT_EQ(rules.parseLine(c.line), c.expected) << c.line;
    if (c.expected != Line::kRule) {
      EXPECT_EQ(rules.size(), 0u) << c.line;
      continue;
    }
    const auto list = rules.rulesFor(static_cast<unsigned char>(c.rule.match[0]));
    // Must stop the test on failure, because list[0] is read next.
    ASSERT_EQ(list.size(), 1u) << c.line;
    EXPECT_TRUE(sameRule(list[0], c.rule))
        << c.line << " -> " << list[0].left << "(" << list[0].match << ")" << list[0].right << "="
        << list[0].phones;
  }
}

TEST(DiphoneRulesTest, FileKeepsOrderAndCountsMalformedLines) {
  DiphoneRules rules;
  // The two malformed lines are "nonsense" and "(B=x". The comment and the blank line do not
  // count, and the last rule is read although no line end follows it.
  EXPECT_EQ(rules.parse("; rules\r\n(A)B=first|\r\n(A)=second|\r\nnonsense\r\n\r\n(B=x\n(B)=b|"),
            2);
  ASSERT_EQ(rules.size(), 3u);
  // Both A rules fit "ab", and the earlier one wins. In "ac" the right context B fails, so the
  // search goes on to the second.
  EXPECT_EQ(rules.find("ab", 0)->phones, "first");
  EXPECT_EQ(rules.find("ac", 0)->phones, "second");
  EXPECT_EQ(rules.find("ab", 1)->phones, "b");
  // Position 2 is the length of the word, just past its last letter.
  EXPECT_EQ(rules.find("ab", 2), nullptr);
}

// Each row puts one context beside the match S. Rows come mostly in pairs, one word that fits and
// one that does not, to pin the edge of what an element accepts.
TEST(DiphoneRulesTest, ContextElements) {
  struct Case {
    const char* left;
    const char* right;
    const char* word;
    size_t position;  // of the one-letter match "S"
    bool fits;
  } cases[] = {
      {"#", "", "casa", 2, true},                              // vowels before
      {"#", "", "a'sa", 2, true},                              // a mark counts with the vowels
      {"#", "", "lsa", 1, false},  {"%", "", "sa", 0, true},   // word start
      {"%", "", "asa", 1, false},  {"", "%", "as", 1, true},   // word end
      {"", "%", "asa", 1, false},  {"]", "", "o~s", 2, true},  // a or o with its mark
      {"]", "", "es", 1, false},   {"_", "", "sa", 0, true},   // start, vowel, or vowel and mark
      {"_", "", "e'sa", 2, true},  {"_", "", "tsa", 1, false},
      {"|", "", "nsa", 1, true},   {"|", "", "tsa", 1, false},
      {"", "&", "asla", 1, true},  {"", "&", "asta", 1, false},
      {"", "*", "asta", 1, true},  // consonant other than r, l; not consumed
      {"", "*T", "asta", 1, true}, {"", "*", "asra", 1, false},
      {"", "+", "se'", 0, true},   {"", "+A", "sia", 0, true},
      {"", "+", "sa", 0, false},   {"", "[", "as", 1, true},  // end of the word
      {"", "[", "ast", 1, true},   {"", "[", "ash", 1, false},
      {"", "\\%", "ss", 0, true},                                // optional s, then the end
      {"", "\\%", "s", 0, true},   {"A", "A", "asa", 1, true},   // plain letters, either case
      {"A", "", "Asa", 1, true},   {"AB", "", "bas", 2, false},  // read leftwards: b then a
      {"BA", "", "bas", 2, true},
  };
  for (const Case& c : cases) {
    // The match is given in upper case because the matcher folds the word but not the rule's
    // match; plain letters in the contexts may have either case.
    const DiphoneRule rule{c.left, "S", c.right, "x"};
    EXPECT_EQ(diphoneRuleFits(rule, c.word, c.position), c.fits)
        << c.left << "(S)" << c.right << " in " << c.word << " at " << c.position;
  }
}

}  // namespace
}  // namespace celunova
