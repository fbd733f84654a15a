// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/prosody_tokens.h"

#include "tts/tts_letters.h"

namespace celunova::tts {
namespace {

// Cuts text into items of the form "[XX]word", then swaps each class for a pitch pattern chosen
// from the item and its two neighbours. Both steps rely on one layout: the class at offsets 1 and
// 2, the token from offset 4.
constexpr const char* kBoundary = "[--]";
constexpr const char* kNoPattern = "555";
constexpr size_t kTextStart = 4;  // after "[XX]"

std::string_view codeOf(const std::string* item) {
  // A missing neighbour gives an empty code, which fits only records that leave that side open.
  return item != nullptr && item->size() >= 3 ? std::string_view(*item).substr(1, 2)
                                              : std::string_view();
}

bool fits(std::string_view wanted, std::string_view code) {
  return wanted.empty() || wanted == code;
}

std::string_view patternFor(const ProsodyTables& tables, std::string_view prev,
                            std::string_view cur, std::string_view next) {
  // The first fitting record wins, so in the file specific records must stand before general ones.
  for (const TProsodia& record : tables.patterns()) {
    if (fits(record.prevCode, prev) && fits(record.curCode, cur) && fits(record.nextCode, next)) {
      return record.pattern;
    }
  }
  return kNoPattern;
}

}  // namespace

std::vector<std::string> tokenizeForProsody(std::string_view text, const ProsodyTables& tables) {
  std::vector<std::string> items{kBoundary};
  size_t p = 0;
  while (true) {
    while (p < text.size() && text[p] == ' ')
      ++p;
    if (p == text.size()) break;
    std::string item;
    // A run of two or more periods becomes a single item, so it adds one phrase boundary and not
    // one per period.
    if (text[p] == '.' && p + 1 < text.size() && text[p + 1] == '.') {
      while (p < text.size() && text[p] == '.')
        ++p;
      item = "[.-].";
    } else if (!isLetter(text[p])) {
      // A hyphen yields "[--]-", which shares its class with the phrase boundary.
      item = {'[', text[p], text[p], ']', text[p]};
      ++p;
    } else {
      const size_t start = p;
      while (p < text.size() && isLetter(text[p]))
        ++p;
      const std::string_view word = text.substr(start, p - start);
      const std::string_view code = tables.keywordClass(word);
      item = "[" + std::string(code.empty() ? "XX" : code) + "]" + std::string(word);
    }
    // Read before the move below, which leaves item unspecified.
    const char first = item[kTextStart];
    items.push_back(std::move(item));
    if (first == '!' || first == '.' || first == '?') items.emplace_back(kBoundary);
  }
  return items;
}

std::vector<std::string> assignPitchPatterns(const std::vector<std::string>& items,
                                             const ProsodyTables& tables) {
  std::vector<std::string> tagged;
  tagged.reserve(items.size());
  char previousLast = '5';
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string* prev = i > 0 ? &items[i - 1] : nullptr;
    const std::string* next = i + 1 < items.size() ? &items[i + 1] : nullptr;
    std::string pattern(patternFor(tables, codeOf(prev), codeOf(&items[i]), codeOf(next)));
    // "?" continues from the last digit of the pattern before: "?35" after "246" becomes "635".
    // The first item continues from '5'.
    if (pattern[0] == '?') pattern[0] = previousLast;
    previousLast = pattern[2];
    const std::string_view text =
        items[i].size() > kTextStart ? std::string_view(items[i]).substr(kTextStart) : "";
    tagged.push_back(pattern + "|" + std::string(text));
  }
  return tagged;
}

}  // namespace celunova::tts
