// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's own language files, checked as data: every rule fits its
// fields (nothing is cut), writes only br4 phones that have a duration, and
// the diphone list has what the bridges between phones rely on.
#include <gtest/gtest.h>

#include <set>

#include "text/blanks.h"
#include "tts/abbreviations.h"
#include "tts/diphone_list.h"
#include "tts/letter_rules.h"
#include "tts/prosody_tables.h"
#include "tts/tts_test_support.h"
#include "tts/word_exceptions.h"

namespace celunova::tts {
namespace {

using testing::kDataFolder;

// Closed list that the tests below share: a phone added to the rules must be added here, and then
// also needs a duration and its diphones.
const std::set<std::string> kBr4Phones = {"a",  "e",  "ee", "i",  "o", "oo", "u",  "an", "en",
                                          "in", "on", "un", "y",  "w", "p",  "b",  "t",  "d",
                                          "k",  "g",  "f",  "v",  "s", "z",  "x",  "j",  "m",
                                          "n",  "nh", "l",  "lh", "r", "rr", "s2", "r2"};

std::vector<std::string> fileLines(const std::string& name) {
  const LanguageText text = readLanguageFile(kDataFolder + "/" + name);
  // EXPECT, not ASSERT, because ASSERT returns without a value and this function returns one;
  // after a failure the caller goes on with no lines.
  EXPECT_EQ(text.status, FileRead::kOk) << name;
  return text.lines;
}

TEST(LanguageFilesTest, RulesFitTheirFieldsAndWriteBr4Phones) {
  const std::vector<std::string> lines = fileLines("portug.nrl");
  size_t rules = 0;
  for (const std::string& line : lines) {
    // Skips the same lines as LetterRules::parse, so what is counted here is what would be loaded.
    if (line.empty() || line[0] == ';') continue;
    ++rules;
    const size_t open = line.find('('), close = line.find(')', open + 1);
    const size_t equals = line.find('=', close + 1);
    ASSERT_NE(equals, std::string::npos) << line;
    // Without a '|' the length comes out huge and substr stops at the end of the line, so a rule
    // needs no comment part.
    const std::string phones = line.substr(equals + 1, line.find('|', equals) - equals - 1);
    // `open` is also the length of the left context. The loader cuts longer fields silently, so
    // this test is what shows an overlong one.
    EXPECT_LE(open, LetterRules::kContextSize) << line;
    EXPECT_LE(close - open - 1, LetterRules::kContextSize) << line;
    EXPECT_LE(equals - close - 1, LetterRules::kContextSize) << line;
    EXPECT_LE(phones.size(), LetterRules::kPhonesUsed) << line;
    size_t start = 0;
    // Runs up to and including the size, so a trailing '&' is caught: "a&" gives "a", then an
    // empty phone that is not in the set. "a&y" gives "a" and "y", then start is 4, past the size
    // 3. A rule with no phones at all is allowed.
    while (!phones.empty() && start <= phones.size()) {
      const size_t end = std::min(phones.find('&', start), phones.size());
      std::string phone = phones.substr(start, end - start);
      // The marks are taken off in this order, '>' first, so ">\xA8" before a phone passes and the
      // reverse order does not.
      if (!phone.empty() && phone[0] == '>') phone.erase(0, 1);
      if (!phone.empty() && phone[0] == '\xA8') phone.erase(0, 1);
      EXPECT_TRUE(kBr4Phones.contains(phone)) << "\"" << phone << "\" in " << line;
      start = end + 1;
    }
  }
  // A lower bound, so that a file that is nearly empty cannot pass just because the loop found
  // little to check.
  EXPECT_GT(rules, 500u);
}

TEST(LanguageFilesTest, EveryPhoneHasADuration) {
  ProsodyTables prosody;
  ASSERT_TRUE(prosody.loadProsody(kDataFolder + "/portug.pro").ok);
  std::set<std::string> listed;
  for (const std::string& line : fileLines("portug.pro")) {
    const size_t equals = line.find('=');
    // Names come from the raw text left of '=', so this shows that a phone is listed, not what its
    // duration is.
    if (equals != std::string::npos) listed.insert(std::string(trimBlanks(line.substr(0, equals))));
  }
  for (const std::string& phone : kBr4Phones)
    EXPECT_TRUE(listed.contains(phone)) << phone;
  // Pauses are looked up in the loaded tables instead, which also shows that their values were
  // read.
  for (const char* pause : {"_,", "_.", "_!", "_?", "_;", "_:", "__"})
    EXPECT_NE(prosody.duration(pause), ProsodyTables::kUnknownDuration) << pause;
}

TEST(LanguageFilesTest, DiphoneListHoldsWhatTheBridgesNeed) {
  DiphoneList diphones;
  ASSERT_TRUE(diphones.loadDiphoneList(kDataFolder + "/portug.dfn").ok);
  EXPECT_TRUE(diphones.has("_", "_"));  // utterances follow one another
  EXPECT_TRUE(diphones.has("r2", "_"));
  // Both orders are asked for, since a diphone runs from one phone to the next: "_" then "a" is a
  // different entry from "a" then "_".
  for (const std::string& phone : kBr4Phones) {
    EXPECT_TRUE(diphones.has("_", phone)) << phone;
    EXPECT_TRUE(diphones.has(phone, "_")) << phone;
    EXPECT_TRUE(diphones.has(phone, "y")) << phone << ": a bridge is the glide y";
    EXPECT_TRUE(diphones.has("y", phone)) << phone;
    for (const char* vowel : {"a", "ee", "in", "un"}) {
      EXPECT_TRUE(diphones.has(phone, vowel)) << phone << "-" << vowel;
      EXPECT_TRUE(diphones.has(vowel, phone)) << vowel << "-" << phone;
    }
  }
  // Two clusters that are in the voice directly, against one that must stay absent for its bridge
  // to be used.
  EXPECT_TRUE(diphones.has("p", "r"));
  EXPECT_TRUE(diphones.has("s2", "t"));
  EXPECT_FALSE(diphones.has("k", "s"));  // bridged: táxi
}

TEST(LanguageFilesTest, AbbreviationsAndExceptionsLoad) {
  Abbreviations abbreviations;
  EXPECT_TRUE(abbreviations.loadAbbreviations(kDataFolder + "/portug.abr").ok);
  EXPECT_EQ(abbreviations.findAbbreviation("Sr"), "senhor");
  // The table holds cp1252, so the result is converted before it meets the UTF-8 literal.
  EXPECT_EQ(cp1252ToUtf8(std::string(abbreviations.findAbbreviation("km"))), "quilômetros");
  WordExceptions exceptions;
  EXPECT_TRUE(exceptions.loadExceptions(kDataFolder + "/portug.exc").ok);
  EXPECT_GT(exceptions.size(), 100u);
  EXPECT_EQ(exceptions.applyExceptions("QUE"), "KE");
}

}  // namespace
}  // namespace celunova::tts
