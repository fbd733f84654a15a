// SPDX-License-Identifier: GPL-3.0-or-later
// The abbreviations of the normaliser ("portug.abr"): KEY = expansion, one a
// line, ";" comments. Keys are held in upper case and compared with the word
// in upper case; the first entry of a key wins. At most kCapacity entries
// are kept; lines beyond them are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tts/load_status.h"

namespace celunova::tts {

class Abbreviations {
 public:
  static constexpr size_t kCapacity = 2000;
  static constexpr size_t kExpansionSize = 999;
  static constexpr const char* kLoadError = "Erro no arquivo de abreviaturas";

  // Starts the table afresh. Fails only when the file cannot be read as text.
  LoadStatus loadAbbreviations(const std::string& fileName);
  void parse(const std::vector<std::string>& lines);

  // The expansion of a word, or empty.
  std::string_view findAbbreviation(std::string_view word) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    std::string expansion;
  };
  std::vector<Entry> entries_;
};

}  // namespace celunova::tts
