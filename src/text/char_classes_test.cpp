// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/char_classes.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace celunova {
namespace {

// Checks the character classes at the bytes where their answers change. The first test takes the
// last byte inside and the first outside each ASCII range, and the step from 127 to 128, then
// compares classes and case changes with one table row. The second sets cp1252 letters against
// signs.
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
    // Traced as a number, because some of these bytes do not print.
    SCOPED_TRACE(static_cast<int>(t.c));
    EXPECT_EQ(isDigit(t.c), t.digit);
    EXPECT_EQ(isAsciiLetter(t.c), t.asciiLetter);
    // Needs no column of its own: the class is the union of the two.
    EXPECT_EQ(isAsciiLetterOrDigit(t.c), t.asciiLetter || t.digit);
    EXPECT_EQ(isWordLetter(t.c), t.wordLetter);
    // Where char is signed, 0xE7 is negative here and must still come back unchanged.
    EXPECT_EQ(upperAscii(static_cast<char>(t.c)), t.upper);
    EXPECT_EQ(lowerAscii(static_cast<char>(t.c)), t.lower);
    EXPECT_EQ(upperAscii(t.c), static_cast<unsigned char>(t.upper)) << "in the caller's type";
  }
}

TEST(CharClasses, Cp1252LettersAreLettersAndSignsAreNot) {
  for (const unsigned char c : std::initializer_list<unsigned char>{
           'a', 'Z', 0xC0, 0xC7, 0xD3, 0xDF, 0xE3, 0xE7, 0xF5, 0xFF, 0x8A, 0x9C, 0xAA, 0xBA}) {
    EXPECT_TRUE(isCp1252Letter(c)) << static_cast<int>(c);
  }
  // 0xD7 and 0xF7 lie among the accented letters but are × and ÷, so a bare range test from 0xC0
  // would fail here.
  for (const unsigned char c : std::initializer_list<unsigned char>{
           '0', '-', ' ', '@', 0x80, 0x85, 0x96, 0xAB, 0xB0, 0xBB, 0xBF, 0xD7, 0xF7}) {
    EXPECT_FALSE(isCp1252Letter(c)) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace celunova
