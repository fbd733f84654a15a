// SPDX-License-Identifier: GPL-3.0-or-later
// Character classes of the diphone voice. Letters are the ASCII letters of
// the cp1252 text after accented characters were mapped to a letter followed
// by an accent mark (" ' ^ ` ~); the phone alphabet reuses the same bytes.
#pragma once

#include <cstdint>

namespace celunova::diphone {

constexpr unsigned char upper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}
constexpr unsigned char lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

constexpr bool isVowel(unsigned char c) {
  switch (upper(c)) {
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

constexpr bool isLetter(unsigned char c) {
  return upper(c) >= 'A' && upper(c) <= 'Z';
}
constexpr bool isConsonant(unsigned char c) {
  return isLetter(c) && !isVowel(c);
}

constexpr bool isMark(unsigned char c) {
  return c == '"' || c == '\'' || c == '^' || c == '`' || c == '~';
}

constexpr bool isWordChar(unsigned char c) {
  return isLetter(c) || isMark(c);
}

constexpr bool isPausePunctuation(unsigned char c) {
  return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

constexpr bool isAO(unsigned char c) {
  return upper(c) == 'A' || upper(c) == 'O';
}
constexpr bool isFrontVowel(unsigned char c) {
  return upper(c) == 'E' || upper(c) == 'I';
}
constexpr bool isGlide(unsigned char c) {
  return c == 'w' || c == 'y';
}
constexpr bool isNasalMark(unsigned char c) {
  return c == '^' || c == '~';
}
constexpr bool isStressedVowel(unsigned char c) {
  return c >= 'A' && c <= 'Z' && isVowel(c);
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
