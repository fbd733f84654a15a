// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/phone_transcriber.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"
#include "tts/word_stress.h"

namespace celunova::tts {
namespace {

using testing::lines;
using testing::utf8Lines;
using Lines = std::vector<std::string>;

// Checks letter-to-sound on a small inline rule set, first one word at a time and then over whole
// utterances. The fixture parses the rules and a single exception, its helpers run the transcriber
// on CP1252 text, and the resulting phone lines are turned back to UTF-8 so that they compare with
// readable literals.
constexpr const char* kRules =
    "; a small rule set\n"
    "(AI)A=>a&y\n(Ó)=>oo\n(EA)IS%=e&>a\n(Ã)=an\n(CH)=x\n(C)=k\n(A)=a\n(S)%=s2\n(S)=s\n(R)%=r2\n(R)="
    "r\n"
    "(M)=m\n(Z)=z\n(U)=u\n(L)%=w\n(L)=l\n(O)=o\n(E)=e\n(H)=\n(I)=i\n(D)=d\n(P)=p\n(K)=k\n"
    "(-)=_\n";

class PhoneTranscriberTest : public ::testing::Test {
 protected:
  PhoneTranscriberTest() {
    EXPECT_TRUE(rules_.parse(lines(kRules), "portug.nrl").ok);
    exceptions_.parse(lines("QUE=KE\n"));
  }
  // Calls wordToPhones directly, so neither upper-casing nor the exception list applies: the words
  // given must already be in upper case.
  Lines word(const char* text) const {
    Lines out;
    const std::string w = testing::lines(text)[0];
    // The stress is computed on the same bytes that are transcribed, since it is a 1-based
    // position within them.
    transcriber_.wordToPhones(w, stressPosition(w), out);
    return utf8Lines(out);
  }
  Lines utterance(const Lines& items) const {
    Lines cp1252;
    for (const std::string& item : items)
      cp1252.push_back(utf8ToCp1252(item));
    return utf8Lines(transcriber_.tokensToPhones(cp1252));
  }

  LetterRules rules_;
  WordExceptions exceptions_;
  // Holds references to the two members above, so the constructor body can still fill them after
  // this member is built.
  PhoneTranscriber transcriber_{rules_, exceptions_};
};

TEST_F(PhoneTranscriberTest, MarksThePhoneWhereTheStressedLetterStarts) {
  struct Case {
    const char* word;
    Lines phones;
  } cases[] = {
      {"CASA", {"k", ">a", "s", "a", ""}},
      {"AMOR", {"a", "m", ">o", "r2", ""}},
      {"CHAL", {"x", ">a", "w", ""}},
      {"HOMEM", {">o", "m", "e", "m", ""}},  // the stressed letter's rule is silent: next rule
      {"SAIA", {"s", ">a", "y", "a", ""}},   // a rule that places the stress itself
      {"ÓCÃ", {">oo", "k", "an", ""}},
      {"LEAIS", {"l", "e", ">a", "i", "s2", ""}},  // or after the spelling's stressed letter
      {"BXQ", {""}},                               // no rule anywhere: only the closing line
  };
  for (const Case& c : cases)
    EXPECT_EQ(word(c.word), c.phones) << c.word;
}

TEST_F(PhoneTranscriberTest, UtteranceCarriesPatternsPausesAndLinks) {
  // "mar" before "azul" ends in "r", but before "do" it keeps "r2", because "d" is no vowel. A
  // space token adds its comment line and nothing else.
  EXPECT_EQ(
      utterance({"555|", "246|mar", "635|azul", "555|,", "555| ", "444|mar", "555|do", "555|."}),
      (Lines{";555|",     "__",       "",       ";246|mar", "m",  ">a", "r",       "",
             ";635|azul", "a",        "z",      ">u",       "w",  "",   ";555|,",  "_,",
             ";555| ",    ";444|mar", "m",      ">a",       "r2", "",   ";555|do", "d",
             "o",         "",         ";555|.", "_.",       "__"}));
  // "casas" links to "azuis" as "z", while "azuis" keeps "s2" before the "k" that the exception
  // QUE=KE produces.
  EXPECT_EQ(utterance({"555|casas", "555|azuis", "555|que"}),
            (Lines{";555|casas", "k", ">a", "s", "a", "z", "", ";555|azuis", "a", "z", ">u", "i",
                   "s2", "", ";555|que", "k", "e", "", "__"}));
  EXPECT_EQ(utterance({}), Lines{"__"});
  // An item too short to hold a token is treated like an empty one: a pause and a closing line,
  // then the final pause.
  EXPECT_EQ(utterance({"55"}), (Lines{";55", "__", "", "__"}));
}

}  // namespace
}  // namespace celunova::tts
