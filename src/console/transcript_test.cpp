// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/transcript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace celunova {
namespace {

// Writes records to a temporary file and reads them back after the inner block has closed it, to
// check the cp1252 to UTF-8 conversion and that control bytes other than a tab become one space
// each.
TEST(Transcript, OneLineARecordInUtf8) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("celunova-transcript-" + std::to_string(::getpid()) + ".txt");
  {
    Transcript transcript;
    ASSERT_TRUE(transcript.open(path));
    transcript.line("speak", "C\xE9lula\r\nlimpa\t!");
    // The length is given because the text holds a zero byte, where a plain literal would end.
    transcript.line("diphone", std::string("[ /_\0]", 6));
    transcript.line("tick");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  EXPECT_EQ(text.str(), "speak Célula  limpa\t!\ndiphone [ /_ ]\ntick\n");
}

TEST(Transcript, WithoutAFileNothingHappens) {
  Transcript transcript;
  EXPECT_FALSE(transcript.active());
  transcript.line("speak", "x");
}

}  // namespace
}  // namespace celunova
