// SPDX-License-Identifier: GPL-3.0-or-later
// The exceptions dictionary of the diphone voice ("portug.exc"): whole words
// respelled before stress and rules, one word=replacement| per line, letters
// in lower case with accent marks after the vowel.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace celunova {

class DiphoneExceptions {
 public:
  static constexpr size_t kMaxEntries = 15000;
  static constexpr size_t kMaxLine = 255;

  // False when the file cannot be read.
  bool load(const std::string& path);
  // Reads the entries of a whole file's text and sorts them.
  void parse(std::string_view text);

  // The replacement for the word; a final "s" or "m" is tried as a suffix.
  std::optional<std::string> lookup(std::string_view word) const;
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  const std::string* find(std::string_view word) const;

  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace celunova
