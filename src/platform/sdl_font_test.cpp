// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_font.h"

#include <gtest/gtest.h>

namespace celunova {
namespace {

// Checks that openConsoleFont gives a usable fixed-pitch font for known, unknown, empty and oddly
// spelt names at several heights.
class SdlFontTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override { TTF_Quit(); }
};

TEST_F(SdlFontTest, NamedOrUnknownFacesGiveAFixedPitchFontOfTheHeightAsked) {
  // One name holds a byte above 0x7F that isn't valid UTF-8 by itself, and another looks like a
  // fontconfig pattern with a property in it.
  for (const char* face : {"Lucida Console", "DejaVu Sans", "No Such Face", "", "Cour\xEA",
                           "DejaVu Sans:spacing=proportional"}) {
    for (const int height : {8, 19, 39, 120}) {
      ConsoleFont font = openConsoleFont(face, height);
      ASSERT_NE(font.font, nullptr) << face;
      EXPECT_LE(font.height, height) << face;
      // Guards against overshrinking: for 39 pixels the line must be at least 31 high.
      EXPECT_GE(font.height, height * 8 / 10) << face << " " << height;
      EXPECT_GT(font.advance, 0);
      int i = 0, w = 0;
      TTF_GlyphMetrics32(font.font, U'i', nullptr, nullptr, nullptr, nullptr, &i);
      TTF_GlyphMetrics32(font.font, U'W', nullptr, nullptr, nullptr, nullptr, &w);
      EXPECT_EQ(i, w) << face << ": " << font.file;
      TTF_CloseFont(font.font);
    }
  }
}

}  // namespace
}  // namespace celunova
