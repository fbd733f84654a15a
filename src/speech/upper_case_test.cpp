// SPDX-License-Identifier: MIT
#include "speech/upper_case.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Runs the two upper-casings on ASCII and high bytes, where one keeps accents and the other drops
// them.
TEST(UpperCase, SimpleKeepsAccents) {
  // The literal is split because a hex escape swallows the hex digits after it: "\xFF1" would read
  // as one number.
  EXPECT_EQ(upperSimple("www.a\xE0\xE7\xFF"
                        "1-\xC0"),
            "WWW.A\xC0\xC7\xDF"
            "1-\xC0");
}

TEST(UpperCase, NoAccentsReducesToPlainCapitals) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\xE1\xE3\xE7\xE9\xF5\xFC", "AAACEOU"},  // á ã ç é õ ü
      {"\xC0\xC9\xD1\xDD", "AENY"},
      {"\x80\x87\x99\xA4", "CCON"},  // OEM positions
      {"\xC6\xE6", "\x91\x91"},      // ligatures
      {"\xA7\xD0\xD7\xF7\xFE", "\xFE\xFEXX\xFE"},
      {"Zz9!", "ZZ9!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(upperNoAccents(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace celunova
