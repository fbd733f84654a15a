// SPDX-License-Identifier: GPL-3.0-or-later
// The prosody file ("portug.pro"): phone durations ([DURAÇÃO]), keyword
// classes ([CHAVES]) and pitch patterns with the base frequency and its
// percentage table ([PROSÓDIA]). Tables hold at most their capacity; lines
// beyond it are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tts/load_status.h"

namespace celunova::tts {

// One pitch-pattern record: classes of the previous, current and next token
// (empty = any) and three digits, or "?" and two digits.
struct TProsodia {
  std::string prevCode;
  std::string curCode;
  std::string nextCode;
  std::string pattern;
};

struct TChave {
  std::string word;  // upper case
  std::string code;  // two characters
};

class ProsodyTables {
 public:
  static constexpr size_t kDurationCapacity = 100;
  static constexpr size_t kKeywordCapacity = 1000;
  static constexpr size_t kPatternCapacity = 300;
  static constexpr int kDefaultHertz = 230;
  static constexpr int kUnknownDuration = 100;
  static constexpr int kMaxDuration = 60000;
  static constexpr const char* kLoadError =
      "Erro no arquivo de pros\xF3"
      "dia";

  // Starts afresh. On failure the notice says why, in the engine's words.
  LoadStatus loadProsody(const std::string& fileName);
  LoadStatus parse(const std::vector<std::string>& lines, const std::string& fileName);

  // The class of a word, or empty when it is not a keyword.
  std::string_view keywordClass(std::string_view word) const;
  // Milliseconds of a phone at the normal rate, kUnknownDuration when unlisted.
  int duration(std::string_view phone) const;

  const std::vector<TProsodia>& patterns() const { return patterns_; }
  int hertz() const { return hertz_; }
  // Percentage of hertz() for a pattern digit; 0 means no pitch point.
  int tabHertz(char digit) const {
    return digit >= '0' && digit <= '9' ? tabHertz_[static_cast<size_t>(digit - '0')] : 0;
  }

 private:
  // Phones are kept to two characters, so one 16-bit number names each.
  struct Duration {
    uint16_t phone;
    int ms;
  };
  void clear();
  std::optional<std::string> readDurations(const std::vector<std::string>& section,
                                           std::vector<std::string>& notices);
  std::optional<std::string> readKeywords(const std::vector<std::string>& section);
  std::optional<std::string> readPatterns(const std::vector<std::string>& section);

  std::vector<Duration> durations_;
  std::vector<TChave> keywords_;
  std::vector<TProsodia> patterns_;
  int hertz_ = kDefaultHertz;
  std::array<int, 10> tabHertz_{};
};

}  // namespace celunova::tts
