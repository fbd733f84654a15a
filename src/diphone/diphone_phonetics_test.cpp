// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_phonetics.h"

#include <gtest/gtest.h>

#include "diphone/diphone_exceptions.h"
#include "diphone/diphone_rules.h"
#include "diphone/diphone_stress.h"

namespace celunova {
namespace {

// Checks the path from text to phones stage by stage, then as a whole. The first tests take
// character mapping, stress marking and the exception table in isolation, with small inputs
// written in place. The ShippedRulesTest cases load the rule and exception files from the data
// folder, so a change to those files can alter their results without any change in the code.
TEST(DiphonePhoneticsTest, MapsCharacters) {
  // Literals are split where a hex escape would swallow the next letter, as in "\x01" before "b".
  // Strings holding a NUL need an explicit length: "a", blank, NUL, blank and "b" make 5.
  struct Case {
    std::string text;
    std::string mapped;
  } cases[] = {
      {"a\xE7\xE3o", "assa~o"},              // ação
      {"\xC9\xCA\xCB\xCF", "e'e^e\"i\""},    // ÉÊËÏ
      {"\xD1\xF1\xDF\xFF\xDD", "nhnhssyy"},  // Ññßÿý
      {"d'\xE1gua", "da'gua"},               // the apostrophe after d goes
      {"o'", "o'"},
      {"Wagner kiwi W", "uagner kiui W"},  // w beside a letter is u
      {"yes y", "ies y"},
      {"a\x01"
       "b",
       std::string("a \0 b", 5)},
      {"\x81\xD0\xF0", std::string(" \0  \0  \0 ", 9)},
      {"\xAA\xB5", "\xAA\xB5"},  // no mapping, kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(mapDiphoneCharacters(c.text), c.mapped) << c.text;
}

// Calls markDiphoneStress directly, so neither rules nor exceptions play a part. The stressed
// vowel is the one in upper case; "mar", "bom" and "item" come back unchanged, so a word may end
// up without any.
TEST(DiphonePhoneticsTest, StressFromTheEndOfTheWord) {
  struct Case {
    std::string word;
    std::string stressed;
  } cases[] = {
      {"casa", "cAsa"},     {"sol", "sOl"},       {"mar", "mar"},       {"bom", "bom"},
      {"casas", "cAsas"},   {"amor", "amOr"},     {"feliz", "felIz"},   {"caju", "cajU"},
      {"taxi", "taxI"},     {"falam", "fAlam"},   {"homem", "hOmem"},   {"jovem", "jOvem"},
      {"item", "item"},     {"bombom", "bombOm"}, {"leite", "lEite"},   {"rainha", "raInha"},
      {"caindo", "caIndo"}, {"juiz", "juIz"},     {"pais", "pAis"},     {"segui", "seguI"},
      {"quis", "quIs"},     {"agua", "agUa"},     {"gloria", "glorIa"}, {"saiu", "saIu"},
  };
  for (const Case& c : cases) {
    // Marking changes the string in place, so it works on a copy and the message can still name
    // the original word.
    std::string word = c.word;
    markDiphoneStress(word);
    EXPECT_EQ(word, c.stressed) << c.word;
  }
}

TEST(DiphonePhoneticsTest, ExceptionsWithSuffixRetry) {
  DiphoneExceptions exceptions;
  exceptions.parse("; comment\r\nzzz=x|\r\ntaxi=ta'ksi|tail\r\nitem=I'tem\r\n\r\nbad line\r\n");
  // The three entries are zzz, taxi and item; the comment, the blank line and the line without '='
  // add none.
  EXPECT_EQ(exceptions.size(), 3u);
  EXPECT_EQ(exceptions.lookup("taxi"), "ta'ksi");
  // "taxis" is not in the table: the entry for "taxi" is used and the final s put back. An m works
  // likewise, an x does not, and "s" alone finds nothing.
  EXPECT_EQ(exceptions.lookup("taxis"), "ta'ksis");
  EXPECT_EQ(exceptions.lookup("taxim"), "ta'ksim");
  EXPECT_EQ(exceptions.lookup("item"), "I'tem");
  EXPECT_EQ(exceptions.lookup("taxix"), std::nullopt);
  EXPECT_EQ(exceptions.lookup("zzz"), "x");
  EXPECT_EQ(exceptions.lookup("s"), std::nullopt);
  // The replacement sets the stress: neither accented nor upper-case words are re-stressed.
  EXPECT_EQ(prepareDiphoneWord("taxi", exceptions), "ta'ksi");
  EXPECT_EQ(prepareDiphoneWord("item", exceptions), "I'tem");
  EXPECT_EQ(prepareDiphoneWord("casa", exceptions), "cAsa");
}

TEST(DiphonePhoneticsTest, EntriesStopAtTheTableSize) {
  std::string text;
  // Every key is different, so the size cannot stay at the limit merely because entries replaced
  // each other.
  for (size_t k = 0; k < DiphoneExceptions::kMaxEntries + 10; ++k)
    text += "w" + std::to_string(k) + "=x\n";
  DiphoneExceptions exceptions;
  exceptions.parse(text);
  EXPECT_EQ(exceptions.size(), DiphoneExceptions::kMaxEntries);
}

class ShippedRulesTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so a missing file is reported once
  // and not as a row of wrong phonetics.
  void SetUp() override {
    ASSERT_TRUE(rules_.load(CELUNOVA_SOURCE_DIR "/data/regras.rgr"));
    ASSERT_TRUE(exceptions_.load(CELUNOVA_SOURCE_DIR "/data/portug.exc"));
  }
  std::string phonetics(std::string_view text) const {
    return textToDiphonePhonetics(text, rules_, exceptions_);
  }
  DiphoneRules rules_;
  DiphoneExceptions exceptions_;
};

// Parses the raw bytes into a fresh object, because the fixture's load only reports success, while
// the value returned by parse must be 0 here.
TEST_F(ShippedRulesTest, TheRulesFileHasNoMalformedLines) {
  DiphoneRules rules;
  std::FILE* f = std::fopen(CELUNOVA_SOURCE_DIR "/data/regras.rgr", "rb");
  // Must stop the test, since fread may not be given a null stream.
  ASSERT_NE(f, nullptr);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    text.append(buffer, n);
  std::fclose(f);
  EXPECT_EQ(rules.parse(text), 0);
}

TEST_F(ShippedRulesTest, WordsBecomePhoneGroups) {
  // The whole chain runs here. "café" is mapped to "cafe'", whose accent keeps the stress marking
  // away, so its capital E has to come from the data files. In "casa" the marking itself supplies
  // the capital.
  struct Case {
    std::string text;
    std::string phonetics;
  } cases[] = {
      {"casa", "[ k/A/ z/a^]"},       // stressed on the first a
      {"caf\xE9", "[ k/a/ f/E]"},     // café keeps its written accent
      {"sol", "[ s/O/w]"},            // one vowel and a final l: stressed
      {"mar", "[ m/a/r]"},            // one vowel and a final r: not
      {"CPF", "[ /_c][ /_p][ /_f]"},  // consonants only: spelled, lower case
      {"c\xE3o", "[ k/A~w]"},
      {"m\xE3"
       "e",
       "[ m/A~y]"},
      {"p\xF5"
       "e",
       "[ p/O~y]"},
      {"filho", "[ f/I/ lh/u]"},
      {"ninho", "[ n/I/ nh/u]"},
      {"chuva", "[ ch/U/ v/a^]"},
      {"carro", "[ k/A/ rr/u]"},
      {"rato", "[ rr/A/ t/u]"},
      {"honra", "[/O~/ rr/a^]"},  // the silent h leaves an empty place
      {"quando", "[ kw/A~/ d/u]"},
      {"guerra", "[ g/E^/ rr/a^]"},
      {"quis", "[ k/I/s]"},
      {"quinta", "[ k/I~/ t/a^]"},
      {"qual", "[ kw/A/w]"},
      {"leite", "[ l/E^/y/ tch/i]"},
      {"exame", "[e^/ z/A^/ m/i]"},
      {"texto", "[ t/E^/s/ t/u]"},
      {"pa\xEDs", "[ p/a/ I/s]"},
      {"o, a.", "[u][ /_,][a^][ /_.]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(phonetics(c.text), c.phonetics) << c.text;
}

TEST_F(ShippedRulesTest, UnknownCharactersFallBackToLetterSounds) {
  EXPECT_EQ(phonetics("5"), "[ /_5]");
  // The control code is mapped to blank, NUL, blank; the blanks are skipped and the NUL is
  // spelled. The length 6 counts the NUL inside the expected string.
  EXPECT_EQ(phonetics(std::string("\x01", 1)), std::string("[ /_\0]", 6));
}

}  // namespace
}  // namespace celunova
