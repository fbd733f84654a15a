// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/language_file.h"

#include <gtest/gtest.h>

namespace celunova::tts {
namespace {

using Lines = std::vector<std::string>;

// The final line end adds nothing: "a\r\nb\r\n" gives two lines, not three. An empty line between
// others is kept, and so are tabs and trailing blanks.
TEST(LanguageFileTest, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\n\tb \r\n", {"a", "", "\tb "}},
  };
  for (const Case& c : cases) {
    const LanguageText text = splitLanguageText(c.bytes);
    EXPECT_EQ(text.status, FileRead::kOk) << c.bytes;
    EXPECT_EQ(text.lines, c.lines) << c.bytes;
  }
}

// The same heading in cp1252 and in UTF-8 must give the same line. A refused text returns no
// lines, not even the good ones before the bad byte. badLine is 0 when the conversion fails as a
// whole, else it counts from 1. The NUL case passes its length, since a plain literal would end at
// the NUL.
TEST(LanguageFileTest, ReadsUtf8AsCp1252AndRefusesWhatCp1252Lacks) {
  struct Case {
    std::string bytes;
    FileRead status;
    Lines lines;
    size_t badLine;
  } cases[] = {
      {"[DURA\xC7\xC3O]\n", FileRead::kOk, {"[DURA\xC7\xC3O]"}, 0},          // cp1252 as it is
      {"[DURA\xC3\x87\xC3\x83O]\n", FileRead::kOk, {"[DURA\xC7\xC3O]"}, 0},  // UTF-8 converted
      {"a?\n\xE2\x82\xAC", FileRead::kOk, {"a?", "\x80"}, 0},  // the euro sign is in cp1252
      {"ok\n\xE4\xB8\xAD\n", FileRead::kNotCp1252, {}, 0},     // a Chinese character is not
      {"a\nb\x81", FileRead::kNotCp1252, {}, 2},
      {std::string("a\0z", 3), FileRead::kNotCp1252, {}, 1},
      {"x\n\n\x1B[1m", FileRead::kNotCp1252, {}, 3},
  };
  for (const Case& c : cases) {
    const LanguageText text = splitLanguageText(c.bytes);
    EXPECT_EQ(text.status, c.status) << c.bytes;
    EXPECT_EQ(text.lines, c.lines) << c.bytes;
    EXPECT_EQ(text.badLine, c.badLine) << c.bytes;
  }
}

// The detail carries the name given to readDetail, not the path that was opened, and no line
// number.
TEST(LanguageFileTest, MissingFileIsReportedAsSuch) {
  const LanguageText text = readLanguageFile(CELUNOVA_BINARY_DIR "/no/such/portug.nrl");
  EXPECT_EQ(text.status, FileRead::kMissing);
  EXPECT_EQ(readDetail("portug.nrl", text), "portug.nrl: cannot be read");
}

}  // namespace
}  // namespace celunova::tts
