// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/language_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "text/cp1252.h"

namespace celunova::tts {
namespace {

// Needs the byte as unsigned: with a signed char, everything from 0x80 up would be negative and
// fall under the control character test.
bool isRefusedByte(unsigned char c) {
  if (c < 32) return c != '\t' && c != '\n' && c != '\r';
  // 0x7F is DEL; the others are the positions cp1252 leaves unassigned.
  return c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// The text as cp1252, converted when the file is UTF-8; false when a
// character has no cp1252 byte (the converter writes '?' for those).
bool toCp1252(std::string_view bytes, std::string& out) {
  if (!looksLikeUtf8(bytes)) {
    out.assign(bytes);
    return true;
  }
  out = utf8ToCp1252(bytes);
  // A '?' of the text itself is counted on both sides, so a difference comes from the converter:
  // "a?" with a euro sign gives 1 and 1, a lone Chinese character 1 and 0.
  return std::count(out.begin(), out.end(), '?') == std::count(bytes.begin(), bytes.end(), '?');
}

}  // namespace

LanguageText splitLanguageText(std::string_view bytes) {
  LanguageText result;
  std::string text;
  if (!toCp1252(bytes, text)) {
    result.status = FileRead::kNotCp1252;
    return result;
  }
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      result.lines.push_back(std::move(line));
      line.clear();
      // CR LF is one line end; without this step its LF would add an empty line and shift the
      // later line numbers.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (isRefusedByte(static_cast<unsigned char>(c))) {
      result.status = FileRead::kNotCp1252;
      result.badLine = result.lines.size() + 1;
      result.lines.clear();
      return result;
    }
    line += c;
  }
  // A last line without a line end still counts, but a text that ends in one gets no empty line
  // after it.
  if (!line.empty()) result.lines.push_back(std::move(line));
  return result;
}

LanguageText readLanguageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {FileRead::kMissing, {}, 0};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {FileRead::kMissing, {}, 0};
  return splitLanguageText(bytes);
}

std::string lineDetail(const std::string& file, size_t line, std::string_view reason) {
  return file + ":" + std::to_string(line) + ": " + std::string(reason);
}

std::string readDetail(const std::string& file, const LanguageText& text) {
  if (text.status == FileRead::kMissing) return file + ": cannot be read";
  return lineDetail(file, text.badLine, "not cp1252 text");
}

}  // namespace celunova::tts
