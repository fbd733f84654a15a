// SPDX-License-Identifier: GPL-3.0-or-later
// The exceptions of the letter-to-sound stage ("portug.exc"): WORD=respelling
// one a line (";" comments), respelling words the rules would get wrong. Held
// in upper case, sorted; a word ending in S or M is also found through its
// form without those letters (CASAS through CASA).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tts/load_status.h"

namespace celunova::tts {

class WordExceptions {
 public:
  static constexpr size_t kCapacity = 15000;
  static constexpr size_t kLineSize = 255;

  // Starts afresh; fails only when the file cannot be read as text. Lines
  // past kCapacity entries are ignored, characters past kLineSize cut off.
  LoadStatus loadExceptions(const std::string& fileName);
  void parse(const std::vector<std::string>& lines);

  // The word (upper case) as respelled, or unchanged.
  std::string applyExceptions(std::string_view word) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string word;
    std::string replacement;
  };
  const Entry* find(std::string_view word) const;
  std::vector<Entry> entries_;
};

}  // namespace celunova::tts
