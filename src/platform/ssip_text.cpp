// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ssip_text.h"

#include "text/char_classes.h"

namespace celunova {

// Builds the text sent to the server byte by byte, leaving UTF-8 sequences whole in the data block
// but not in names, where each non-ASCII byte becomes "_".
std::string ssipSpeakBlock(std::string_view utf8) {
  std::string block;
  bool lineStart = true;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      block += "\r\n";
      lineStart = true;
      continue;
    }
    if (lineStart && c == '.') block += '.';
    // Without the cast, UTF-8 bytes could be negative where char is signed and turn into blanks.
    block += static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c;
    lineStart = false;
  }
  return block + "\r\n.\r\n";
}

std::string ssipNameWord(std::string_view name) {
  std::string word;
  for (const char c : name) {
    const bool kept = isAsciiLetter(c) || isDigit(c) || c == '-' || c == '_' || c == '.';
    word += kept ? c : '_';
  }
  return word.empty() ? "user" : word;
}

}  // namespace celunova
