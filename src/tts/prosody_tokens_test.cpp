// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/prosody_tokens.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::lines;
using testing::utf8Lines;
using Lines = std::vector<std::string>;

// Builds the small tables that both groups of tests share: one keyword and three pattern records,
// tried in this order. The tests check how text is cut into classed items and how patterns follow
// from an item and its neighbours.
ProsodyTables testTables() {
  ProsodyTables tables;
  EXPECT_TRUE(tables
                  .parse(lines("[DURAÇÃO]\n[CHAVES]\nde=PR\n[PROSÓDIA]\n|--|=111\nXX||?"
                               "?=?35\n"
                               "|XX|=246\n"),
                         "portug.pro")
                  .ok);
  return tables;
}

TEST(ProsodyTokensTest, CutsTextIntoClassedTokens) {
  struct Case {
    const char* text;
    Lines items;
  } cases[] = {
      {"", {"[--]"}},
      {"   ", {"[--]"}},
      {"Olá!", {"[--]", "[XX]Olá", "[!!]!", "[--]"}},
      {"casa, de pedra... sim?",
       {"[--]", "[XX]casa", "[,,],", "[PR]de", "[XX]pedra", "[.-].", "[--]", "[XX]sim", "[??]?",
        "[--]"}},
      {"guarda-chuva", {"[--]", "[XX]guarda", "[--]-", "[XX]chuva"}},
      {"fim.", {"[--]", "[XX]fim", "[..].", "[--]"}},
  };
  const ProsodyTables tables = testTables();
  for (const Case& c : cases)
    EXPECT_EQ(utf8Lines(tokenizeForProsody(utf8ToCp1252(c.text), tables)), c.items) << c.text;
}

TEST(ProsodyTokensTest, PatternsFromTheTokenAndItsNeighbours) {
  const ProsodyTables tables = testTables();
  EXPECT_EQ(assignPitchPatterns({"[--]", "[XX]casa", "[XX]bela", "[??]?", "[--]"}, tables),
            (Lines{"111|", "246|casa", "635|bela", "555|?", "111|"}));
  // Without an item before it, "bela" no longer fits the record that wants XX there and takes
  // "246".
  EXPECT_EQ(assignPitchPatterns({"[XX]bela", "[??]?"}, tables), (Lines{"246|bela", "555|?"}));
  EXPECT_EQ(assignPitchPatterns({}, tables), Lines{});
}

}  // namespace
}  // namespace celunova::tts
