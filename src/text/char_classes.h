// SPDX-License-Identifier: GPL-3.0-or-later
// The character classes of the program's cp1252 text, one set for every
// module. "ASCII" classes know only the 26 plain letters; the word letter
// also counts every byte from 128 up, because the suite's speech treats any
// accented or other high character as part of a word; the cp1252 letter is
// a letter proper, for reading what stands on the screen.
#pragma once

namespace celunova {

constexpr bool isDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

constexpr bool isAsciiUpper(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}

constexpr bool isAsciiLower(unsigned char c) {
  return c >= 'a' && c <= 'z';
}

constexpr bool isAsciiLetter(unsigned char c) {
  return isAsciiUpper(c) || isAsciiLower(c);
}

constexpr bool isAsciiLetterOrDigit(unsigned char c) {
  return isAsciiLetter(c) || isDigit(c);
}

// An ASCII letter or any byte 128..255.
constexpr bool isWordLetter(unsigned char c) {
  return isAsciiLetter(c) || c >= 128;
}

// A letter of cp1252: A..Z, a..z, the accented and other Latin letters
// (À..ÿ but × and ÷; Š Œ Ž š œ ž Ÿ) and ª µ º. Signs such as « ° € are not.
constexpr bool isCp1252Letter(unsigned char c) {
  switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
      return true;
    default:
      return isAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  }
}

// a..z to A..Z; every other value unchanged, in the caller's own type.
template <typename Char>
constexpr Char upperAscii(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 32) : c;
}

// A..Z to a..z; every other value unchanged.
template <typename Char>
constexpr Char lowerAscii(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c + 32) : c;
}

}  // namespace celunova
