// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/word_exceptions.h"

#include <algorithm>

#include "speech/text_case.h"
#include "tts/language_file.h"
#include "tts/letter_rules.h"

namespace celunova::tts {

// Reads the exceptions into a table sorted by word and respells words from it by binary search.
// Loading hands the file's lines to the parser, which puts them in upper case, cuts them at "="
// and "|" and sorts them; the lookup depends on that order and on getting its word in upper case.
// A word that is not found is tried again with its final S and M letters taken off one by one.
LoadStatus WordExceptions::loadExceptions(const std::string& fileName) {
  // Cleared before reading, so a file that cannot be read leaves an empty table and not the old
  // one.
  entries_.clear();
  const LanguageText text = readLanguageFile(fileName);
  if (text.status != FileRead::kOk) {
    return LoadStatus::failed(LetterRules::kLoadError, readDetail(fileName, text));
  }
  parse(text.lines);
  return {};
}

void WordExceptions::parse(const std::vector<std::string>& lines) {
  entries_.clear();
  size_t read = 0;
  for (const std::string& raw : lines) {
    if (raw.empty() || raw[0] == ';') continue;
    // Lines without "=" are counted here too, so they use up capacity although they add no entry.
    if (read++ == kCapacity) break;
    const std::string line = upperSimple(std::string_view(raw).substr(0, kLineSize));
    const size_t equals = line.find('=');
    // A line without "=" stands for a word ending in "|", which no word is.
    if (equals == std::string::npos) continue;
    const size_t bar = line.find('|', equals + 1);
    // In "BON=BOM|the rest", "=" is at 3 and "|" at 7, so three characters are kept. Without a bar
    // the length is huge and substr stops at the line's end.
    entries_.push_back({line.substr(0, equals), line.substr(equals + 1, bar - equals - 1)});
  }
  // Stability keeps equal words in file order, and lower_bound then lands on the first, so the
  // earliest entry wins.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.word < b.word; });
}

const WordExceptions::Entry* WordExceptions::find(std::string_view word) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                                   [](const Entry& e, std::string_view w) { return e.word < w; });
  return it != entries_.end() && it->word == word ? &*it : nullptr;
}

std::string WordExceptions::applyExceptions(std::string_view word) const {
  std::string_view stem = word;
  while (true) {
    if (const Entry* entry = find(stem)) {
      // What was taken off is put back: CASAS finds CASA=CAZA and becomes CAZAS.
      return entry->replacement + std::string(word.substr(stem.size()));
    }
    if (stem.empty() || (stem.back() != 'S' && stem.back() != 'M')) return std::string(word);
    stem.remove_suffix(1);
  }
}

}  // namespace celunova::tts
