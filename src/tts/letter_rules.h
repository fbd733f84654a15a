// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-to-sound rules ("portug.nrl"): left(MATCH)right=phones|comment,
// one a line, ";" comments. A rule turns the letters of MATCH into phones
// ("&" between phones) when the letters before fit `left` (read leftwards)
// and those after fit `right`. Rules are kept per first character of MATCH
// in file order; the first that fits wins. See docs/tts.md for the context
// elements.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tts/load_status.h"

namespace celunova::tts {

struct TRegra {
  std::string left;    // at most 5 characters
  std::string match;   // 1 to 5 characters
  std::string right;   // at most 5 characters
  std::string phones;  // at most 20 characters, of which the first 11 are used
};

class LetterRules {
 public:
  static constexpr size_t kContextSize = 5;
  static constexpr size_t kPhonesSize = 20;
  static constexpr size_t kPhonesUsed = 11;
  static constexpr const char* kLoadError = "Erro na base de dados de portugu\xEAs";

  // Starts afresh. Refuses a file that cannot be read, a line that is not a
  // rule (no "(", ")" or "=", or an empty MATCH) and a file without rules.
  LoadStatus loadRules(const std::string& fileName);
  LoadStatus parse(const std::vector<std::string>& lines, const std::string& fileName);
  void freeRules();

  // The rule for the upper-case word at the 0-based position, or nullptr.
  const TRegra* findRule(std::string_view word, size_t position) const;
  size_t size() const { return count_; }

 private:
  static constexpr int kFirstIndexed = 32;
  // A rule with the letters it needs right before and right after its
  // match (0: none in particular), so that most rules are passed over
  // with two comparisons.
  struct IndexedRule {
    TRegra rule;
    char before = 0;
    char after = 0;
  };
  std::array<std::vector<IndexedRule>, 256 - kFirstIndexed> byFirst_;
  size_t count_ = 0;
};

// Whether the rule fits the word at the 0-based position (exposed for the
// tests of the context elements).
bool ruleFits(const TRegra& rule, std::string_view word, size_t position);

}  // namespace celunova::tts
