// SPDX-License-Identifier: GPL-3.0-or-later
// The character classes of the program's cp1252 text, one set for every
// module. "ASCII" classes know only the 26 plain letters; the word letter
// also counts every byte from 128 up, because the suite treats any accented
// or other high character as part of a word.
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
