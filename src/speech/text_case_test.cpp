// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/text_case.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

struct Case {
  const char* input;
  const char* simple;
  const char* noAccents;
};

// cp1252: \xe1 á, \xc1 Á, \xe7 ç, \xf5 õ, \xa0 no-break space, \xfe þ, \xff ÿ, \x87 OEM ç.
constexpr Case kCases[] = {
    {"abc XYZ 09", "ABC XYZ 09", "ABC XYZ 09"},
    {"\xe1gata", "\xc1GATA", "AGATA"},
    {"a\xe7\xf5"
     "es",
     "A\xc7\xd5"
     "ES",
     "ACOES"},
    {"\x87\xa0", "\x87\xa0", "CA"},
    {"\xfe\xff\xe6", "\xde\xdf\xc6", "\xfe\xfe\x91"},
    {"\xa9\xd0", "\xa9\xd0", "\xfe\xfe"},
};

TEST(TextCase, FoldsLettersByBothRules) {
  for (const Case& c : kCases) {
    EXPECT_EQ(upperSimple(c.input), c.simple) << c.input;
    EXPECT_EQ(upperNoAccents(c.input), c.noAccents) << c.input;
  }
}

}  // namespace
}  // namespace celunova
