// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/diphone_list.h"

#include <algorithm>

#include "text/blanks.h"
#include "tts/language_file.h"
#include "tts/prosody_tables.h"

namespace celunova::tts {
namespace {

// Reads diphone lines into a set of lower-case "first-second" keys. A lookup builds its key with
// the same function, so the letter case of the file and of the caller makes no difference. Parsing
// replaces the whole set, and loading empties it before reading, so no earlier list outlives a
// failed load.
bool isPhoneChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@' || c == '2' || c == '_';
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

void appendLower(std::string& out, std::string_view name) {
  for (const char c : name)
    out += lowerAscii(c);
}

// The "-" is no phone character, so two names cannot run together: "a" and "lh" give "a-lh", never
// the key of "al" and "h".
std::string key(std::string_view first, std::string_view second) {
  std::string k;
  k.reserve(first.size() + second.size() + 1);
  appendLower(k, first);
  k += '-';
  appendLower(k, second);
  return k;
}

}  // namespace

void DiphoneList::parse(const std::vector<std::string>& lines) {
  entries_.clear();
  for (const std::string& raw : lines) {
    const std::string_view line = trimBlanks(raw);
    // These marks count only as the first character after trimming.
    if (line.empty() || line[0] == '!' || line[0] == '*' || line[0] == ';') continue;
    size_t i = 0;
    while (i < line.size() && isPhoneChar(line[i]))
      ++i;
    const std::string_view first = line.substr(0, i);
    // After a lone name this steps past the end: "lh" leaves i at 3. substr throws beyond the
    // size, so start is held to 2 below.
    ++i;  // the separator
    while (i < line.size() && !isPhoneChar(line[i]))
      ++i;
    const size_t start = std::min(i, line.size());
    while (i < line.size() && isPhoneChar(line[i]))
      ++i;
    // Whatever follows the second name is ignored, and a repeated pair changes nothing in the set.
    entries_.insert(key(first, line.substr(start, i - start)));
  }
}

LoadStatus DiphoneList::loadDiphoneList(const std::string& fileName) {
  entries_.clear();
  const LanguageText text = readLanguageFile(fileName);
  if (text.status != FileRead::kOk) {
    return LoadStatus::failed(ProsodyTables::kLoadError, readDetail(fileName, text));
  }
  parse(text.lines);
  if (entries_.empty())
    return LoadStatus::failed(ProsodyTables::kLoadError, fileName + ": no diphones");
  return {};
}

bool DiphoneList::has(std::string_view first, std::string_view second) const {
  return entries_.contains(key(first, second));
}

}  // namespace celunova::tts
