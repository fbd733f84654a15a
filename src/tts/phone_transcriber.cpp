// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/phone_transcriber.h"

#include "speech/text_case.h"
#include "tts/tts_letters.h"
#include "tts/word_stress.h"

namespace celunova::tts {
namespace {

constexpr size_t kTokenStart = 4;  // after "555|"
constexpr char kStressMark = '>';

bool startsWithVowelPhone(std::string_view phone) {
  if (!phone.empty() && (phone[0] == kStressMark || phone[0] == '\xA8')) phone.remove_prefix(1);
  return !phone.empty() && std::string_view("aeiouwy").find(phone[0]) != std::string_view::npos;
}

// A word's last phone "r2" or "s2" (two lines above the next word's comment,
// past the empty line that closed it) links to a vowel that starts the next.
void linkWords(std::vector<std::string>& lines) {
  for (size_t i = 3; i + 1 < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != ';' || !startsWithVowelPhone(lines[i + 1])) continue;
    std::string& last = lines[i - 2];
    if (last == "r2") {
      last = "r";
    } else if (last == "s2") {
      last = "z";
    }
  }
}

}  // namespace

void PhoneTranscriber::wordToPhones(std::string_view word, size_t stress,
                                    std::vector<std::string>& lines) const {
  bool marked = stress == 0;
  std::string line;
  for (size_t p = 0; p < word.size();) {
    const TRegra* rule = rules_.findRule(word, p);
    if (rule == nullptr) {
      ++p;
      continue;
    }
    const std::string_view phones =
        std::string_view(rule->phones).substr(0, LetterRules::kPhonesUsed);
    // A rule may place the stress itself, on a vowel before or after the
    // letter the spelling points at; a word still gets one mark only.
    const bool placesStress = phones.find(kStressMark) != std::string_view::npos;
    for (const char c : phones) {
      if (!marked && !placesStress && p + 1 >= stress) {
        line += kStressMark;
        marked = true;
      }
      if (c == kStressMark) {
        if (marked) continue;
        marked = true;
      }
      if (c == '&') {
        lines.push_back(std::move(line));
        line.clear();
      } else {
        line += c;
      }
    }
    if (!phones.empty()) {
      lines.push_back(std::move(line));
      line.clear();
    }
    p += rule->match.size();
  }
  lines.push_back(std::move(line));
}

void PhoneTranscriber::tokenToPhones(std::string_view token,
                                     std::vector<std::string>& lines) const {
  if (token.empty()) {
    lines.emplace_back("__");
    lines.emplace_back();
    return;
  }
  if (isPunctuation(token[0])) {
    if (token[0] != ' ') lines.push_back(std::string("_") + token[0]);
    return;
  }
  const std::string word = exceptions_.applyExceptions(upperSimple(token));
  wordToPhones(word, isUnstressedWord(word) ? 0 : stressPosition(word), lines);
}

std::vector<std::string> PhoneTranscriber::tokensToPhones(
    const std::vector<std::string>& items) const {
  std::vector<std::string> lines;
  lines.reserve(items.size() * 8);
  for (const std::string& item : items) {
    lines.push_back(";" + item);
    tokenToPhones(
        item.size() > kTokenStart ? std::string_view(item).substr(kTokenStart) : std::string_view(),
        lines);
  }
  lines.emplace_back("__");
  linkWords(lines);
  return lines;
}

}  // namespace celunova::tts
