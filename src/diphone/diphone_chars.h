// SPDX-License-Identifier: GPL-3.0-or-later
// Character classes of the diphone voice. Letters are the ASCII letters of
// the cp1252 text after accented characters were mapped to a letter followed
// by an accent mark (" ' ^ ` ~); the phone alphabet reuses the same bytes.
// Letters and case come from the program's one set in text/char_classes.h.
#pragma once

#include <cstdint>

#include "text/char_classes.h"

namespace celunova::diphone {

constexpr bool isVowel(unsigned char c) {
  switch (upperAscii(c)) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
      return true;
    default:
      return false;
  }
}

constexpr bool isConsonant(unsigned char c) {
  return isAsciiLetter(c) && !isVowel(c);
}

constexpr bool isMark(unsigned char c) {
  return c == '"' || c == '\'' || c == '^' || c == '`' || c == '~';
}

constexpr bool isWordChar(unsigned char c) {
  return isAsciiLetter(c) || isMark(c);
}

constexpr bool isPausePunctuation(unsigned char c) {
  return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

constexpr bool isAO(unsigned char c) {
  return upperAscii(c) == 'A' || upperAscii(c) == 'O';
}
constexpr bool isFrontVowel(unsigned char c) {
  return upperAscii(c) == 'E' || upperAscii(c) == 'I';
}
constexpr bool isGlide(unsigned char c) {
  return c == 'w' || c == 'y';
}
constexpr bool isNasalMark(unsigned char c) {
  return c == '^' || c == '~';
}
constexpr bool isStressedVowel(unsigned char c) {
  return isAsciiUpper(c) && isVowel(c);
}

constexpr bool isPhoneVowel(unsigned char c) {
  return isVowel(c) || isGlide(c);
}

constexpr bool isPhoneConsonant(unsigned char c) {
  switch (c) {
    case 'b':
    case 'c':
    case 'd':
    case 'f':
    case 'g':
    case 'j':
    case 'k':
    case 'l':
    case 'm':
    case 'n':
    case 'p':
    case 'q':
    case 'r':
    case 's':
    case 't':
    case 'v':
    case 'x':
    case 'z':
      return true;
    default:
      return false;
  }
}

}  // namespace celunova::diphone
