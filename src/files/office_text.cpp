// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_text.h"

#include <charconv>

#include "text/cp1252.h"

namespace celunova {

// Rewrites text in single passes over its bytes: a decoded character is not read again, so
// "_x005F_x000D_" gives "_x000D_" and not a line break.
std::string decodeOoxmlEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned code = 0;
    if (text.substr(i, 2) == "_x" && i + 7 <= text.size() && text[i + 6] == '_') {
      const char* first = text.data() + i + 2;
      const auto [end, ec] = std::from_chars(first, first + 4, code, 16);
      if (ec == std::errc() && end == first + 4) {
        appendUtf8(out, code);
        i += 7;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string withoutControls(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return out;
}

void cutUtf8(std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  size_t end = maxBytes;
  // text[end] is the first byte to go: while it continues a sequence (10xxxxxx), the cut moves
  // back, so that the sequence is dropped whole.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  text.resize(end);
}

}  // namespace celunova
