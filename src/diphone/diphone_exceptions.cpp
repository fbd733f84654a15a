// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_exceptions.h"

#include <algorithm>

#include "diphone/diphone_files.h"

namespace celunova {

// Turns lines of word=replacement text into a sorted list and looks words up in it by binary
// search. load passes a file's text to parse, which drops the earlier entries; lookup tries the
// whole word first and then the word without its final letter.
void DiphoneExceptions::parse(std::string_view text) {
  entries_.clear();
  while (!text.empty() && entries_.size() < kMaxEntries) {
    const size_t eol = text.find('\n');
    // A line over kMaxLine is cut and its rest dropped, since text moves on past the newline.
    // Without a newline, npos takes all that is left.
    std::string_view line = text.substr(0, eol).substr(0, kMaxLine);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.remove_suffix(1);
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == ';' || equals == std::string_view::npos || equals == 0) {
      continue;
    }
    std::string_view replacement = line.substr(equals + 1);
    // Anything after the bar is ignored; without a bar the whole rest of the line is the
    // replacement.
    replacement = replacement.substr(0, replacement.find('|'));
    entries_.emplace_back(std::string(line.substr(0, equals)), std::string(replacement));
  }
  // Equal words keep their file order and the search lands on the first, so the earliest line for
  // a word wins.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool DiphoneExceptions::load(const std::string& path) {
  const auto text = readDiphoneFile(path);
  if (!text) return false;
  parse(*text);
  return true;
}

const std::string* DiphoneExceptions::find(std::string_view word) const {
  const auto it =
      std::lower_bound(entries_.begin(), entries_.end(), word,
                       [](const auto& entry, std::string_view w) { return entry.first < w; });
  return it != entries_.end() && it->first == word ? &it->second : nullptr;
}

std::optional<std::string> DiphoneExceptions::lookup(std::string_view word) const {
  if (const std::string* found = find(word)) return *found;
  // The size check keeps the shortened word from being empty. With only "casa" listed, "casas"
  // gives its replacement plus "s".
  if (word.size() < 2 || (word.back() != 's' && word.back() != 'm')) return std::nullopt;
  if (const std::string* found = find(word.substr(0, word.size() - 1))) {
    return *found + word.back();
  }
  return std::nullopt;
}

}  // namespace celunova
