// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/blanks.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Puts each text through both trims, so a row shows where they part: "\t 12 \t" stays whole when
// only blanks count, since tabs stand at its ends, but becomes "12" with tabs.
TEST(Blanks, TrimmingByTheBlankAloneOrWithTabs) {
  const struct {
    std::string_view text, blanks, blanksAndTabs;
  } kCases[] = {{"", "", ""},
                {"   ", "", ""},
                {"  a b  ", "a b", "a b"},
                {"\t 12 \t", "\t 12 \t", "12"},
                {" \t", "\t", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trimBlanks(c.text), c.blanks);
    EXPECT_EQ(trimBlanksAndTabs(c.text), c.blanksAndTabs);
  }
}

}  // namespace
}  // namespace celunova
