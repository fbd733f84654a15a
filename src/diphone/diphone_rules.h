// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-to-sound rules of the diphone voice ("regras.rgr"): one rule per
// line, left(match)right=phones|. Rules are kept per first character of the
// match, in file order; the first rule that fits a position wins. See
// docs/diphones.md for the notation.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace celunova {

struct DiphoneRule {
  std::string left;    // at most 5 characters, read leftwards
  std::string match;   // 1 to 5 characters, upper case
  std::string right;   // at most 5 characters
  std::string phones;  // at most 11 characters
};

class DiphoneRules {
 public:
  // False when the file cannot be read; malformed lines are skipped.
  bool load(const std::string& path);
  // Adds the rules of a whole file's text; returns how many lines were skipped
  // as malformed.
  int parse(std::string_view text);
  enum class Line { kRule, kIgnored, kMalformed };
  // Adds one line when it is a rule; comments (";") and blank lines are ignored.
  Line parseLine(std::string_view line);

  // The first rule that fits the word (lower case letters, stressed vowels in
  // upper case) at the 0-based position, or nullptr.
  const DiphoneRule* find(std::string_view word, size_t position) const;

  // The rules whose match begins with that character, in file order.
  std::span<const DiphoneRule> rulesFor(unsigned char first) const;
  size_t size() const;
  void clear();

 private:
  static constexpr int kFirst = 32;
  static constexpr int kLast = 95;
  std::array<std::vector<DiphoneRule>, kLast - kFirst + 1> byFirst_;
};

// Whether `rule` fits `word` at `position`: exposed for the tests of the
// context elements.
bool diphoneRuleFits(const DiphoneRule& rule, std::string_view word, size_t position);

}  // namespace celunova
