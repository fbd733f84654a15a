// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <algorithm>

#include "text/char_classes.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Keeps an INI text as separate lines and finds sections and keys by scanning them on each call,
// so no index has to be kept in step with edits. get() and set() share one path: findSection()
// gives the header line, and findKey() searches from there to sectionEnd(). Stored lines stay in
// the file's encoding; fromFile() converts what is compared or returned, toFile() what is written.
// When a section or key is repeated, the first match is the one used.
constexpr size_t npos = std::string::npos;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal is given no end for b and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

// The name of a "[name]" line, or nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // Text after the bracket is ignored, so "[A] x" names A, while "[A" without a closing bracket is
  // an ordinary line.
  const size_t close = line.find(']');
  if (close == npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
  IniFile ini;
  if (bytes.starts_with(kByteOrderMark)) {
    ini.byteOrderMark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  ini.utf8_ = !ini.byteOrderMark_.empty() || looksLikeUtf8(bytes);
  size_t start = 0;
  while (start < bytes.size()) {
    // A last line without a line feed makes find() return npos, which min() turns into the text's
    // size. For "A\r\nB" the first end is 2 and the next start 3; the second end is 4, and start 5
    // stops the loop.
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view text = bytes.substr(start, end - start);
    std::string_view ending = end < bytes.size() ? "\n" : "";
    if (!ending.empty() && text.ends_with('\r')) {
      text.remove_suffix(1);
      ending = "\r\n";
    }
    ini.lines_.push_back({std::string(text), std::string(ending)});
    start = end + 1;
  }
  if (!ini.lines_.empty() && !ini.lines_.front().ending.empty())
    ini.newline_ = ini.lines_.front().ending;
  return ini;
}

std::string IniFile::fromFile(std::string_view text) const {
  return utf8_ ? utf8ToCp1252(text) : std::string(text);
}

std::string IniFile::toFile(std::string_view text) const {
  return utf8_ ? cp1252ToUtf8(text) : std::string(text);
}

size_t IniFile::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i].text);
    if (name && equalsNoCase(fromFile(*name), section)) return i;
  }
  return npos;
}

size_t IniFile::sectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !sectionName(lines_[i].text))
    ++i;
  return i;
}

std::optional<size_t> IniFile::findKey(size_t header, std::string_view key) const {
  const size_t end = sectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    const std::string_view line = lines_[i].text;
    const size_t eq = line.find('=');
    if (eq == npos) continue;
    const std::string_view name = trim(line.substr(0, eq));
    if (!name.empty() && name.front() == ';') continue;
    if (equalsNoCase(fromFile(name), key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const size_t header = findSection(section);
  if (header == npos) return std::nullopt;
  const auto at = findKey(header, key);
  if (!at) return std::nullopt;
  const std::string_view line = lines_[*at].text;
  // Just the first "=" splits the line, so "K=a=b" gives "a=b". Converting before the cut makes
  // the limit count cp1252 characters and not UTF-8 bytes, and no sequence is split.
  const std::string value = fromFile(trim(line.substr(line.find('=') + 1)));
  return value.substr(0, kMaxValue);
}

void IniFile::insertLine(size_t at, std::string text) {
  // The line before a new one must end, even the last line of the file.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {std::move(text), newline_});
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  size_t header = findSection(section);
  if (header == npos) {
    // A blank line sets a new section apart, unless the file is empty or already ends with one.
    if (!lines_.empty() && !trim(lines_.back().text).empty()) insertLine(lines_.size(), "");
    insertLine(lines_.size(), toFile("[" + std::string(section) + "]"));
    insertLine(lines_.size(), toFile(std::string(key) + "=" + std::string(value)));
    return;
  }
  if (const auto at = findKey(header, key)) {
    // The key keeps its own spelling and blanks before "=".
    std::string& text = lines_[*at].text;
    text = text.substr(0, text.find('=') + 1) + toFile(value);
    return;
  }
  size_t insertAt = sectionEnd(header);
  // New keys go above the blank lines that close a section. With [A], X=1, a blank and [B] at 0 to
  // 3, sectionEnd() gives 3 and the key goes in at 2.
  while (insertAt > header + 1 && trim(lines_[insertAt - 1].text).empty())
    --insertAt;
  insertLine(insertAt, toFile(std::string(key) + "=" + std::string(value)));
}

std::string IniFile::serialize() const {
  std::string out = byteOrderMark_;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.ending;
  }
  return out;
}

}  // namespace celunova
