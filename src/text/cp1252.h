// SPDX-License-Identifier: GPL-3.0-or-later
// Text inside the program is Windows-1252 bytes; the outside world (terminal,
// window glyphs, clipboard, file names, command line, system voices) speaks
// UTF-8. This module is the one place where the two meet.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// The Unicode code point of one cp1252 byte (undefined bytes map to themselves).
char32_t cp1252ToCodePoint(unsigned char byte);

// The cp1252 byte for a code point, or '?' when it has none.
char codePointToCp1252(char32_t cp);

std::string cp1252ToUtf8(std::string_view text);

// Invalid sequences and characters outside cp1252 become '?'.
std::string utf8ToCp1252(std::string_view text);

// True when the text is valid UTF-8 and holds at least one multi-byte sequence.
bool looksLikeUtf8(std::string_view text);

void appendUtf8(std::string& out, char32_t cp);

}  // namespace celunova
