// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/diphone_list.h"

#include <gtest/gtest.h>

#include "tts/tts_test_support.h"

namespace celunova::tts {
namespace {

using testing::lines;

// Parses one text that mixes comments, blank lines, several separators, trailing words and a
// repeated pair, then checks the lookups; the second test loads a file that does not exist.
TEST(DiphoneListTest, ReadsTwoPhonesALineWhateverTheSeparator) {
  DiphoneList list;
  list.parse(
      lines("; comment\n! also\n* and this\n\n  a-b  \ns2 t\nr2\t_\nE--@ trailing words\n"
            "_-_\nlh-a\na-b\n"));
  // Seven lines name a pair, but "a-b" comes twice and the set keeps it once.
  EXPECT_EQ(list.size(), 6u);
  EXPECT_TRUE(list.has("a", "b"));
  EXPECT_TRUE(list.has("A", "B"));  // letter case does not count
  EXPECT_TRUE(list.has("s2", "t"));
  EXPECT_TRUE(list.has("r2", "_"));
  EXPECT_TRUE(list.has("e", "@"));
  EXPECT_TRUE(list.has("_", "_"));
  EXPECT_TRUE(list.has("lh", "a"));
  // The order of the two phones is part of the key.
  EXPECT_FALSE(list.has("b", "a"));
  EXPECT_FALSE(list.has("", "a"));
}

TEST(DiphoneListTest, RefusesAFileWithoutDiphones) {
  DiphoneList list;
  EXPECT_FALSE(list.loadDiphoneList(CELUNOVA_BINARY_DIR "/none/portug.dfn").ok);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace celunova::tts
