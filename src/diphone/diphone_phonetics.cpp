// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_phonetics.h"

#include <algorithm>

#include "diphone/diphone_chars.h"
#include "diphone/diphone_exceptions.h"
#include "diphone/diphone_rules.h"
#include "diphone/diphone_stress.h"

namespace celunova {
namespace {

using namespace diphone;

// Turns text into phone strings in three passes: mapDiphoneCharacters rewrites the characters,
// prepareDiphoneWord settles the stress of each word, and appendRuled or appendSpelled writes the
// brackets. Upper case is the signal between the passes: words are lowered first, so a capital
// vowel afterwards means stress. The rules and exceptions are only read, and must be loaded before
// the call for their entries to count.
constexpr std::string_view kUnmapped = std::string_view(" \0 ", 3);

// Tested before accentedLetter, so 208 and 240 become the blank, NUL, blank sequence instead of
// being kept as they are.
bool unmappedHigh(unsigned char c) {
  return (c >= 129 && c <= 132) || c == 136 || (c >= 138 && c <= 144) || c == 152 ||
         (c >= 154 && c <= 159) || c == 166 || c == 173 || c == 182 || c == 208 || c == 240;
}

// Letters 192..255 as a letter followed by its accent mark; both cases alike.
std::string_view accentedLetter(unsigned char c) {
  if (c == 223) return "ss";
  if (c == 255) return "y";
  if (c < 192) return {};
  // Codes 224 to 254 fold onto 192 to 222, so 227 is read as 195 and gives "a~". 223 and 255 are
  // handled above because they are not a pair of cases. An empty result, as for 215, leaves the
  // character unchanged.
  switch (c < 224 ? c : c - 32) {
    case 192:
      return "a`";
    case 193:
      return "a'";
    case 194:
      return "a^";
    case 195:
    case 196:
      return "a~";
    case 197:
      return "aa";
    case 198:
      return "ae";
    case 199:
      return "ss";
    case 200:
      return "e`";
    case 201:
      return "e'";
    case 202:
      return "e^";
    case 203:
      return "e\"";
    case 204:
      return "i`";
    case 205:
      return "i'";
    case 206:
      return "i^";
    case 207:
      return "i\"";
    case 209:
      return "nh";
    case 210:
    case 214:
      return "o`";
    case 211:
      return "o'";
    case 212:
      return "o^";
    case 213:
      return "o~";
    case 216:
      return "oe";
    case 217:
      return "u`";
    case 218:
      return "u'";
    case 219:
      return "u^";
    case 220:
      return "u";
    case 221:
      return "y";
    case 222:
      return "th";
    default:
      return {};
  }
}

bool letterAt(std::string_view text, size_t i) {
  return i < text.size() && isAsciiLetter(static_cast<unsigned char>(text[i]));
}

// A diaeresis does not count, so a word whose only mark is '"' still gets automatic stress.
bool hasAccent(std::string_view word) {
  for (size_t i = 1; i < word.size(); ++i) {
    if (isMark(static_cast<unsigned char>(word[i])) && word[i] != '"' &&
        isAsciiLetter(static_cast<unsigned char>(word[i - 1]))) {
      return true;
    }
  }
  return false;
}

// A word without vowels cannot be read by rule, so it is spelled. A NUL, left by an unmapped
// character, takes the same way.
bool spelledWord(std::string_view word) {
  if (word[0] == '\0') return true;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return isConsonant(static_cast<unsigned char>(c)) ||
           isPausePunctuation(static_cast<unsigned char>(c));
  });
}

void appendSpelled(std::string& out, std::string_view word) {
  for (const char c : word) {
    out += "[ /_";
    out += c;
    out += ']';
  }
}

// Joins the phones of successive rules with '/'. For "cAsa" the pieces " k", "A", " z" and "a^"
// give "[ k/A/ z/a^]". A silent letter adds an empty piece, but its '/' stays.
void appendRuled(std::string& out, std::string_view word, const DiphoneRules& rules) {
  out += '[';
  for (size_t p = 0; p < word.size();) {
    if (p > 0) out += '/';
    const unsigned char letter = static_cast<unsigned char>(word[p]);
    const DiphoneRule* rule = rules.find(word, p);
    std::string phones =
        rule ? rule->phones : std::string(" /_") + static_cast<char>(upperAscii(letter));
    // Only the letter at p is tested, not the rest of the match, and only the first vowel of the
    // phones is raised.
    if (isStressedVowel(letter)) {
      const auto vowel = std::find_if(phones.begin(), phones.end(), [](char c) {
        return isVowel(static_cast<unsigned char>(c));
      });
      if (vowel != phones.end())
        *vowel = static_cast<char>(upperAscii(static_cast<unsigned char>(*vowel)));
    }
    out += phones;
    // Skips all the letters the rule matched; the loop relies on a match never being empty.
    p += rule ? rule->match.size() : 1;
  }
  out += ']';
}

}  // namespace

std::string mapDiphoneCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Neighbours are looked up in the original text, not in the output, so earlier replacements
    // have no influence. A lone W or Y is kept as a letter.
    const bool besideLetter = (i > 0 && letterAt(text, i - 1)) || letterAt(text, i + 1);
    if ((c == 'W' || c == 'w') && besideLetter) {
      out += 'u';
    } else if ((c == 'Y' || c == 'y') && besideLetter) {
      out += 'i';
    } else if (c == '\'' && i > 0 && (text[i - 1] == 'D' || text[i - 1] == 'd')) {
      continue;
    } else if (c < 32 || unmappedHigh(c)) {
      out += kUnmapped;
    } else if (c >= 128 && !accentedLetter(c).empty()) {
      out += accentedLetter(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string prepareDiphoneWord(std::string word, const DiphoneExceptions& exceptions) {
  // Exceptions come first, so that a replacement can bring its own stress, which the test below
  // then respects.
  if (auto replacement = exceptions.lookup(word)) word = std::move(*replacement);
  const bool stressed = std::any_of(word.begin(), word.end(), [](char c) {
    return isStressedVowel(static_cast<unsigned char>(c));
  });
  if (!stressed && !hasAccent(word)) markDiphoneStress(word);
  return word;
}

std::string textToDiphonePhonetics(std::string_view text, const DiphoneRules& rules,
                                   const DiphoneExceptions& exceptions) {
  const std::string mapped = mapDiphoneCharacters(text);
  std::string out;
  for (size_t i = 0; i < mapped.size();) {
    const unsigned char c = static_cast<unsigned char>(mapped[i]);
    if (c == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (isAsciiLetter(c)) {
      while (i < mapped.size() && isWordChar(static_cast<unsigned char>(mapped[i]))) {
        // Lowering must precede prepareDiphoneWord, or capitals in the text would pass for
        // stressed vowels.
        word += static_cast<char>(lowerAscii(static_cast<unsigned char>(mapped[i++])));
      }
      word = prepareDiphoneWord(std::move(word), exceptions);
    } else {
      // Anything else is a word of its own: "o, a." yields four brackets, two of them for the
      // comma and the full stop.
      word = std::string(1, static_cast<char>(c));
      ++i;
    }
    // Decided on the prepared word, so an exception can supply vowels to an abbreviation and have
    // it read by rule.
    if (spelledWord(word)) {
      appendSpelled(out, word);
    } else {
      appendRuled(out, word, rules);
    }
  }
  return out;
}

}  // namespace celunova
