// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/word_exceptions.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::lines;

// Checks parsing and lookup of exceptions on small tables written in the test, then the limits on
// entries and line length and the failure on an unreadable file. The rows cover comments, repeated
// words, text after a bar, blanks and an empty respelling, each seen only through what
// applyExceptions returns.
TEST(WordExceptionsTest, RespellsWordsAndTheirFormsInSAndM) {
  WordExceptions exceptions;
  exceptions.parse(
      lines("; comment=NOT\ncasa=caza\nBON=BOM|the rest\nQUE=KE\nitem=ÍTEN|\n"
            "NOEQUALS\nQUE=QUI\n COM=KOM\nBEM=\n"));
  // The full word is tried before its shorter forms: ITEM has its own entry, while ITENS shortens
  // to ITEN, finds nothing and stays as it is. COM is unchanged because " COM" keeps its leading
  // blank in the table.
  struct Case {
    const char* word;
    const char* respelled;
  } cases[] = {
      {"CASA", "CAZA"},
      {"CASAS", "CAZAS"},
      {"CASASM", "CAZASM"},
      {"BONS", "BOMS"},
      {"BOM", "BOM"},
      {"QUE", "KE"},
      {"ITENS", "ITENS"},
      {"ITEM", "ÍTEN"},
      {"ITEMS", "ÍTENS"},
      {"COM", "COM"},
      {"BEM", ""},
      {"BEMS", "S"},
      {"NOEQUALS", "NOEQUALS"},
      {"; COMMENT", "; COMMENT"},
      {"SS", "SS"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252ToUtf8(exceptions.applyExceptions(utf8ToCp1252(c.word))), c.respelled)
        << c.word;
  }
}

TEST(WordExceptionsTest, KeepsTheirLimits) {
  std::vector<std::string> many;
  // Writes W0 to W15000, one more than fits, so W15000 and the LONG line after it are left out.
  for (size_t i = 0; i <= WordExceptions::kCapacity; ++i)
    many.push_back("W" + std::to_string(i) + "=X");
  many.push_back("LONG=" + std::string(300, 'Y'));
  WordExceptions exceptions;
  exceptions.parse(many);
  EXPECT_EQ(exceptions.size(), WordExceptions::kCapacity);
  EXPECT_EQ(exceptions.applyExceptions("W14999"), "X");
  EXPECT_EQ(exceptions.applyExceptions("W15000"), "W15000");

  exceptions.parse({"LONG=" + std::string(300, 'y')});
  // "LONG=" takes 5 of the 255 characters kept, which leaves 250 of the 300.
  EXPECT_EQ(exceptions.applyExceptions("LONG"), std::string(WordExceptions::kLineSize - 5, 'Y'));
  EXPECT_FALSE(exceptions.loadExceptions(CELUNOVA_BINARY_DIR "/none/portug.exc").ok);
}

}  // namespace
}  // namespace celunova::tts
