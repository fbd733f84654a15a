// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/abbreviations.h"

#include "speech/text_case.h"
#include "text/blanks.h"
#include "tts/language_file.h"

namespace celunova::tts {

// Loads the abbreviation table and looks words up in it. The old entries go before the file is
// read, so a failed load leaves the table empty. Keys and searched words pass through the same
// upper-casing, which makes the match ignore case.
LoadStatus Abbreviations::loadAbbreviations(const std::string& fileName) {
  entries_.clear();
  const LanguageText text = readLanguageFile(fileName);
  if (text.status != FileRead::kOk)
    return LoadStatus::failed(kLoadError, readDetail(fileName, text));
  parse(text.lines);
  return {};
}

void Abbreviations::parse(const std::vector<std::string>& lines) {
  entries_.clear();
  size_t read = 0;
  for (const std::string& raw : lines) {
    const std::string_view line = trimBlanks(raw);
    if (line.empty() || line[0] == ';') continue;
    // Counts lines without "=" or with an empty key too, but not comments or blank lines.
    if (read++ == kCapacity) break;
    const size_t equals = line.find('=');
    // Without "=" the key is empty and never matches; the line still counts.
    if (equals == std::string_view::npos) continue;
    std::string key = upperSimple(trimBlanks(line.substr(0, equals)));
    if (key.empty()) continue;
    const std::string_view expansion = trimBlanks(line.substr(equals + 1));
    entries_.push_back({std::move(key), std::string(expansion.substr(0, kExpansionSize))});
  }
}

// The view points into entries_, so a new load or parse invalidates it.
std::string_view Abbreviations::findAbbreviation(std::string_view word) const {
  if (word.empty()) return {};
  const std::string key = upperSimple(word);
  for (const Entry& entry : entries_) {
    if (entry.key == key) return entry.expansion;
  }
  return {};
}

}  // namespace celunova::tts
