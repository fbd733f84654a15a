// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/char_classes.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

TEST(CharClasses, EachClassAtItsEdges) {
  const struct {
    unsigned char c;
    bool digit, asciiLetter, wordLetter;
    char upper, lower;
  } kCases[] = {
      {'/', false, false, false, '/', '/'},       {'0', true, false, false, '0', '0'},
      {'9', true, false, false, '9', '9'},        {':', false, false, false, ':', ':'},
      {'@', false, false, false, '@', '@'},       {'A', false, true, true, 'A', 'a'},
      {'Z', false, true, true, 'Z', 'z'},         {'[', false, false, false, '[', '['},
      {'`', false, false, false, '`', '`'},       {'a', false, true, true, 'A', 'a'},
      {'z', false, true, true, 'Z', 'z'},         {'{', false, false, false, '{', '{'},
      {127, false, false, false, 127, 127},       {128, false, false, true, '\x80', '\x80'},
      {0xE7, false, false, true, '\xE7', '\xE7'},  // ç keeps its case here
      {0xC7, false, false, true, '\xC7', '\xC7'}, {0xFF, false, false, true, '\xFF', '\xFF'},
  };
  for (const auto& t : kCases) {
    SCOPED_TRACE(static_cast<int>(t.c));
    EXPECT_EQ(isDigit(t.c), t.digit);
    EXPECT_EQ(isAsciiLetter(t.c), t.asciiLetter);
    EXPECT_EQ(isAsciiLetterOrDigit(t.c), t.asciiLetter || t.digit);
    EXPECT_EQ(isWordLetter(t.c), t.wordLetter);
    EXPECT_EQ(upperAscii(static_cast<char>(t.c)), t.upper);
    EXPECT_EQ(lowerAscii(static_cast<char>(t.c)), t.lower);
    EXPECT_EQ(upperAscii(t.c), static_cast<unsigned char>(t.upper)) << "in the caller's type";
  }
}

}  // namespace
}  // namespace celunova
