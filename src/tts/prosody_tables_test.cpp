// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/prosody_tables.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::lines;
using testing::utf8Lines;
using Lines = std::vector<std::string>;

// Exercises the prosody parser with a well-formed file, a series of faulty ones and one that
// overfills its tables. The well-formed text gathers the tolerated variations, such as sections
// out of reading order, blanks around keys and values, mixed case, comments and overlong names.
// The faulty files are checked for the exact notices they produce as well as for success or
// failure.
constexpr const char* kGood =
    "; sections in any order\n"
    "[PROSÓDIA]\n"
    "hertz= 200\n"
    "TABHERTZ=0, 60,70,80,90,100,110,120,130,140\n"
    "* a comment\n"
    "--|XX|=?35\n"
    " | xx = 246\n"
    "|,,|=777\n"
    "[DURAÇÃO]\n"
    "a = 80\n"
    "s2=60\n"
    "lhx=70\n"
    "  [CHAVES]  \n"
    "que=PRx\n"
    "de = pr\n";

TEST(ProsodyTablesTest, ReadsTheThreeSections) {
  ProsodyTables tables;
  const LoadStatus status = tables.parse(lines(kGood), "portug.pro");
  ASSERT_TRUE(status.ok) << status.detail;
  EXPECT_TRUE(status.notices.empty());
  // Written as "hertz= 200", so this covers both the lower-case key and the blank before the
  // value.
  EXPECT_EQ(tables.hertz(), 200);
  EXPECT_EQ(tables.tabHertz('0'), 0);
  EXPECT_EQ(tables.tabHertz('1'), 60);
  EXPECT_EQ(tables.tabHertz('9'), 140);
  // A character that is not a digit must give 0 and never reach the array index.
  EXPECT_EQ(tables.tabHertz('?'), 0);
  EXPECT_EQ(tables.duration("a"), 80);
  EXPECT_EQ(tables.duration("s2"), 60);
  EXPECT_EQ(tables.duration("lh"), 70);  // the phone keeps two characters
  // "x" is not listed, so the default duration comes back.
  EXPECT_EQ(tables.duration("x"), 100);
  EXPECT_EQ(tables.keywordClass("que"), "PR");
  // The file has "de = pr": file and query are both upper-cased, so the case of either does not
  // matter.
  EXPECT_EQ(tables.keywordClass("De"), "PR");
  EXPECT_EQ(tables.keywordClass("casa"), "");
  ASSERT_EQ(tables.patterns().size(), 3u);
  // Patterns keep their file order, on which the choice of the first fitting record depends.
  const TProsodia& first = tables.patterns()[0];
  EXPECT_EQ(first.prevCode, "--");
  EXPECT_EQ(first.curCode, "XX");
  EXPECT_EQ(first.nextCode, "");
  EXPECT_EQ(first.pattern, "?35");
  EXPECT_EQ(tables.patterns()[1].curCode, "XX");
  EXPECT_EQ(tables.patterns()[1].pattern, "246");
  EXPECT_EQ(tables.patterns()[2].curCode, ",,");
}

TEST(ProsodyTablesTest, RefusesBadFilesWithTheEngineMessages) {
  const std::string durations = "[DURAÇÃO]\na=80\n";
  const std::string keywords = "[CHAVES]\nQUE=PR\n";
  const std::string patterns = "[PROSÓDIA]\nXX=246\n";
  // Each notice names the first thing parse stops at. The empty file lacks all three sections but
  // reports only the durations, since they are read first. A duration line without "=" fails the
  // file, while "a=oito" and "b=-5" are noted and the file is still accepted.
  struct Case {
    std::string file;
    bool ok;
    Lines notices;
  } cases[] = {
      {keywords + patterns, false, {"Duração dos difones errada ou ausente"}},
      {durations + patterns, false, {"Prosódia: palavras chaves ausentes"}},
      {durations + keywords, false, {"Prosódia: especificações ausentes"}},
      {"[DURAÇÃO]\na 80\n" + keywords + patterns,
       false,
       {"Configuração da prosódia: fonema errado: a 80"}},
      {"[DURAÇÃO]\na=oito\nb=-5\n" + keywords + patterns,
       true,
       {"Configuração da prosódia: fonema errado: a=oito",
        "Configuração da prosódia: fonema errado: b=-5"}},
      {durations + "[CHAVES]\nQUE\n" + patterns,
       false,
       {"Configuração da prosódia: chave errada: QUE"}},
      {durations + "[CHAVES]\nQUE=P\n" + patterns,
       false,
       {"Configuração da prosódia: chave errada: QUE=P"}},
      {durations + keywords + "[PROSÓDIA]\nXX 246\n",
       false,
       {"Configuração da prosódia: chave errada: XX 246"}},
      {durations + keywords + "[PROSÓDIA]\nXX=24\n",
       false,
       {"Configuração da prosódia: chave errada: XX=24"}},
      {durations + keywords + "[PROSÓDIA]\nXX=2A6\n",
       false,
       {"Configuração da prosódia: chave errada: XX=2A6"}},
      {durations + keywords + "[PROSÓDIA]\nHERTZ=alto\n",
       false,
       {"Configuração da prosódia: chave errada: HERTZ=alto"}},
      {durations + keywords + "[PROSÓDIA]\nTABHERTZ=1,2,3,4,5,6,7,8,9\n",
       false,
       {"Configuração da prosódia: chave errada: TABHERTZ=1,2,3,4,5,6,7,8,9"}},
      {durations + keywords + "[PROSÓDIA]\nTABHERTZ=1,2,3,4,5,6,7,8,9,10,11\n",
       false,
       {"Configuração da prosódia: chave errada: TABHERTZ=1,2,3,4,5,6,7,8,9,10,11"}},
      {"", false, {"Duração dos difones errada ou ausente"}},
  };
  for (const Case& c : cases) {
    ProsodyTables tables;
    const LoadStatus status = tables.parse(lines(c.file), "portug.pro");
    EXPECT_EQ(status.ok, c.ok) << c.file;
    // Compares the whole list, so a surplus notice fails the case as much as a missing one.
    EXPECT_EQ(utf8Lines(status.notices), c.notices) << c.file;
    if (!c.ok) {
      // The message is the same for every failure; only the notices tell the causes apart.
      EXPECT_EQ(cp1252ToUtf8(status.message), "Erro no arquivo de prosódia") << c.file;
    }
  }
  ProsodyTables tables;
  // The directory does not exist, so this takes the missing-file path, the one read failure that
  // adds a notice.
  const LoadStatus missing = tables.loadProsody(CELUNOVA_BINARY_DIR "/none/portug.pro");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(utf8Lines(missing.notices), Lines{"Configuração da prosódia não foi achada"});
}

TEST(ProsodyTablesTest, TablesKeepTheirCapacity) {
  std::string file = "[DURAÇÃO]\n";
  // The bound is inclusive, giving one line more than fits. The names repeat every ten lines,
  // which shows that repeated phones each take up a place.
  for (size_t i = 0; i <= ProsodyTables::kDurationCapacity; ++i)
    file += "p" + std::to_string(i % 10) + "=" + std::to_string(i) + "\n";
  // This line comes after 101 others, so it is dropped and "zz" must report the default of 100,
  // not 5.
  file += "zz=5\n[CHAVES]\n";
  for (size_t i = 0; i <= ProsodyTables::kKeywordCapacity; ++i)
    file += "W" + std::to_string(i) + "=AB\n";
  file += "[PROSÓDIA]\n";
  for (size_t i = 0; i <= ProsodyTables::kPatternCapacity; ++i)
    file += "C" + std::to_string(i) + "=123\n";
  ProsodyTables tables;
  ASSERT_TRUE(tables.parse(lines(file), "portug.pro").ok);
  EXPECT_EQ(tables.duration("zz"), 100);
  // The cut follows file order and comes before sorting: W999 is the thousandth keyword and stays,
  // W1000 is dropped. Sorted first, W1000 would come ahead of W999 and the result would be
  // reversed.
  EXPECT_EQ(tables.keywordClass("W999"), "AB");
  EXPECT_EQ(tables.keywordClass("W1000"), "");
  EXPECT_EQ(tables.patterns().size(), ProsodyTables::kPatternCapacity);
}

}  // namespace
}  // namespace celunova::tts
