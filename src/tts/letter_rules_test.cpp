// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/letter_rules.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::lines;

// Follows a letter-to-sound rule from its text line to its lookup. A line has the form
// left(MATCH)right=phones; parse turns such lines into TRegra records, ruleFits decides whether
// one record applies at a position of a word, and findRule picks a record for a position. Parsing
// and refusal are tested through whole lines, the context symbols by calling ruleFits on records
// built by hand, and the search on a small table in which several rules compete.
TEST(LetterRulesTest, CutsRuleLinesIntoTheirFields) {
  struct Case {
    std::string line;
    // The expected left, match, right and phones. The overlong line shows the limits: left, match
    // and right are cut to 5 characters, the phones to 20.
    TRegra rule;
    const char* word;  // one the rule fits at `at`
    size_t at;
  } cases[] = {
      {"(A)=a", {"", "A", "", "a"}, "A", 0},
      {"#(B)+=b|a comment", {"#", "B", "+", "b"}, "ABE", 1},
      {" (C) = k ", {" ", "C", " ", " k "}, " C ", 1},  // nothing is trimmed
      {"ABCDEFG(HIJKLMN)OPQRSTU=0123456789ABCDEFGHIJKLMN|",
       {"ABCDE", "HIJKL", "OPQRS", "0123456789ABCDEFGHIJ"},
       "ABCDEHIJKLOPQRS",
       5},
      {"(H)=", {"", "H", "", ""}, "H", 0},
      {"(E)=a=b", {"", "E", "", "a=b"}, "E", 0},
      {"(\xC7)=s", {"", "\xC7", "", "s"}, "\xC7", 0},
  };
  for (const Case& c : cases) {
    // A new table for each case, so that findRule can return no rule but the one just parsed.
    LetterRules rules;
    ASSERT_TRUE(rules.parse({c.line}, "portug.nrl").ok) << c.line;
    // The fields are read through a lookup, so the word has to satisfy the rule's contexts: #(B)+
    // needs the A before and the E after the B of ABE.
    const TRegra* rule = rules.findRule(c.word, c.at);
    ASSERT_NE(rule, nullptr) << c.line;
    EXPECT_EQ(rule->left, c.rule.left) << c.line;
    EXPECT_EQ(rule->match, c.rule.match) << c.line;
    EXPECT_EQ(rule->right, c.rule.right) << c.line;
    EXPECT_EQ(rule->phones, c.rule.phones) << c.line;
  }
}

TEST(LetterRulesTest, RefusesLinesThatAreNotRulesWithTheEngineMessage) {
  struct Case {
    std::string file;
    const char* detail;
  } cases[] = {
      {"(A)=a\nA)=a\n", "portug.nrl:2: not left(MATCH)right=phones"},
      {"(A=a", "portug.nrl:1: not left(MATCH)right=phones"},
      {"(A)a", "portug.nrl:1: not left(MATCH)right=phones"},
      {"=(A)", "portug.nrl:1: not left(MATCH)right=phones"},
      {"; rules\n()=a", "portug.nrl:2: empty MATCH"},
      {"(\t)=a", "portug.nrl:1: MATCH starts with a control character"},
      {"; only a comment\n\n", "portug.nrl: no rules"},
  };
  for (const Case& c : cases) {
    LetterRules rules;
    const LoadStatus status = rules.parse(lines(c.file), "portug.nrl");
    EXPECT_FALSE(status.ok) << c.file;
    EXPECT_EQ(cp1252ToUtf8(status.message), "Erro na base de dados de português") << c.file;
    EXPECT_EQ(status.detail, c.detail) << c.file;
    EXPECT_EQ(rules.size(), 0u) << c.file;
  }
  LetterRules rules;
  EXPECT_FALSE(rules.loadRules(CELUNOVA_BINARY_DIR "/none/portug.nrl").ok);
}

TEST(LetterRulesTest, ContextElementsOnEachSide) {
  struct Case {
    TRegra rule;
    const char* word;
    size_t position;
    bool fits;
  } cases[] = {
      {{"#", "S", "#", ""}, "CASA", 2, true},
      {{"#", "S", "#", ""}, "CANSA", 3, false},
      {{"%", "R", "", ""}, "RATO", 0, true},
      {{"%", "R", "", ""}, "CARO", 2, false},
      {{"", "O", "%", ""}, "CARO", 3, true},
      {{"", "O", "%", ""}, "CAROS", 3, false},
      {{"", "O", "\\%", ""}, "CAROS", 3, true},  // an optional S
      {{"", "O", "\\%", ""}, "CARO", 3, true},
      {{"]", "I", "", ""}, "PAI", 2, true},
      {{"]", "I", "", ""}, "REI", 2, false},
      {{"\xC1", "I", "", ""}, "\xC1I", 1, true},  // a plain letter, accented
      {{"|", "R", "", ""}, "HONRA", 3, true},
      {{"|", "R", "", ""}, "OUTRO", 3, false},
      {{"_", "X", "", ""}, "XALE", 0, true},  // the start of the word
      {{"_", "X", "", ""}, "EIXO", 2, true},  // or a vowel
      {{"_", "X", "", ""}, "TEXTO", 2, true},
      {{"_", "X", "", ""}, "LUXXO", 3, false},
      {{"", "C", "+", ""}, "CEDO", 0, true},
      {{"", "C", "+", ""}, "CASA", 0, false},
      {{"", "X", "&", ""}, "EXMO", 1, true},
      {{"", "S", "*", ""}, "ESTA", 1, true},
      {{"", "S", "*", ""}, "ISLA", 1, false},  // l and r are not "*"
      {{"", "S", "*T", ""}, "ESTA", 1, true},  // "*" only looks
      {{"", "L", "[", ""}, "MAL", 2, true},
      {{"", "L", "[", ""}, "ALTO", 1, true},
      {{"", "L", "[", ""}, "MALHA", 2, false},
      {{"", "L", "[", ""}, "MALA", 2, false},
      {{"", "QU", "#", ""}, "QUE", 0, true},
      {{"", "QU", "#", ""}, "QU", 0, false},
      {{"A", "B", "", ""}, "B", 0, false},  // nothing lies before the word
      {{"", "%", "", ""}, "A%", 1, true},   // "%" as a letter to match
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ruleFits(c.rule, c.word, c.position), c.fits)
        << c.rule.left << "(" << c.rule.match << ")" << c.rule.right << " in " << c.word << " at "
        << c.position;
  }
}

TEST(LetterRulesTest, FirstFittingRuleInFileOrderWins) {
  LetterRules rules;
  // The order matters: (A)% and (AI) stand before the plain (A), which fits wherever they do and
  // would hide them if it came first.
  ASSERT_TRUE(rules.parse(lines("(A)%=final\n(AI)=ai\n(A)=a\n(B)=b"), "portug.nrl").ok);
  EXPECT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules.findRule("BA", 1)->phones, "final");
  EXPECT_EQ(rules.findRule("AIA", 0)->phones, "ai");
  EXPECT_EQ(rules.findRule("AB", 0)->phones, "a");
  // Index 2 is just past the last letter, so there is nothing to match and the result is null.
  EXPECT_EQ(rules.findRule("AB", 2), nullptr);
  EXPECT_EQ(rules.findRule("\x01", 0), nullptr);
  rules.freeRules();
  EXPECT_EQ(rules.findRule("AB", 0), nullptr);
}

}  // namespace
}  // namespace celunova::tts
