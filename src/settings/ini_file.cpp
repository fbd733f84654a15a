// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <algorithm>

#include "text/char_classes.h"

namespace celunova {
namespace {

constexpr size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

// The name of a "[name]" line, or nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
  IniFile ini;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ini.lines_.push_back({std::string(line)});
    start = end + 1;
  }
  return ini;
}

size_t IniFile::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i].text);
    if (name && equalsNoCase(*name, section)) return i;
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
    if (equalsNoCase(name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const size_t header = findSection(section);
  if (header == npos) return std::nullopt;
  const auto at = findKey(header, key);
  if (!at) return std::nullopt;
  const std::string_view line = lines_[*at].text;
  std::string_view value = trim(line.substr(line.find('=') + 1));
  return std::string(value.substr(0, kMaxValue));
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  size_t header = findSection(section);
  if (header == npos) {
    if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back({""});
    lines_.push_back({"[" + std::string(section) + "]"});
    lines_.push_back({std::move(line)});
    return;
  }
  if (const auto at = findKey(header, key)) {
    lines_[*at].text = std::move(line);
    return;
  }
  size_t insertAt = sectionEnd(header);
  while (insertAt > header + 1 && trim(lines_[insertAt - 1].text).empty())
    --insertAt;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), {std::move(line)});
}

std::string IniFile::serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

}  // namespace celunova
