// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/magnifier.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "console/console.h"
#include "console/test_console_backend.h"
#include "settings/settings.h"

namespace celunova {
namespace {

// Checks the magnifier against a fake console backend that records what it is asked to draw. Each
// test writes its settings to a temporary file through settingsWith, builds a Console and usually
// a Magnifier on it, and then looks at the computed line or at the backend's counters. The file is
// removed when the fixture goes away.
class MagnifierTest : public ::testing::Test {
 protected:
  MagnifierTest() {
    // The process id keeps test processes running side by side from sharing a file.
    path_ = std::filesystem::temp_directory_path() /
            ("magnifier_test_" + std::to_string(::getpid()) + ".ini");
  }
  ~MagnifierTest() override { std::filesystem::remove(path_); }

  Settings& settingsWith(const std::string& section) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Settings is built on it.
    std::ofstream(path_) << section;
    // Replaces the previous object, so a reference from an earlier call no longer holds.
    settings_ = std::make_unique<Settings>(settingsLocationForFile(path_.string()));
    return *settings_;
  }

  std::filesystem::path path_;
  std::unique_ptr<Settings> settings_;
  TestConsoleBackend backend_;
  VirtualClock clock_;
  Transcript transcript_;
};

TEST_F(MagnifierTest, SettingsDefaultsAndInvalidValues) {
  struct Case {
    const char* file;
    int factor, fg, bg, cursor;
  } cases[] = {
      {"", 0, 14, 6, 3},
      {"[BAIXAVISAO]\r\nAMPLIACAO=4\r\nCORLETRA=1\r\nCORFUNDO=2\r\nCORCURSOR=5\r\n", 4, 1, 2, 5},
      {"[BAIXAVISAO]\r\nAMPLIACAO=12\r\nCORLETRA=20\r\n", 3, 14, 6, 3},
      {"[BAIXAVISAO]\r\nAMPLIACAO=\r\nCORFUNDO=x\r\nCORCURSOR=-1\r\n", 3, 14, 6, 3},
      {"[BAIXAVISAO]\r\nAMPLIACAO=0\r\n", 0, 14, 6, 3},
      {"[BAIXAVISAO]\r\nAMPLIACAO=10\r\nCORLETRA=0\r\n", 10, 0, 6, 3},
  };
  // An absent AMPLIACAO gives 0 while an empty one gives 3. Colours out of range, such as 20 or
  // -1, fall back to their defaults, and a colour of 0 is accepted.
  for (const Case& c : cases) {
    const MagnifierSettings s = readMagnifierSettings(settingsWith(c.file));
    EXPECT_EQ(s.factor, c.factor) << c.file;
    EXPECT_EQ(s.foreground, c.fg) << c.file;
    EXPECT_EQ(s.background, c.bg) << c.file;
    EXPECT_EQ(s.cursor, c.cursor) << c.file;
  }
}

TEST_F(MagnifierTest, StartWithFactorOpensTheWindowAtRowOne) {
  Settings& settings = settingsWith("[BAIXAVISAO]\r\nAMPLIACAO=4\r\nCORLETRA=1\r\n");
  Console console(settings, backend_, clock_, transcript_);
  Magnifier magnifier(console);
  magnifier.start(settings);
  EXPECT_EQ(backend_.opened, 1);
  EXPECT_EQ(magnifier.magnification(), 4);
  magnifier.showInMagnifier("abc", 2);
  ASSERT_EQ(backend_.magnified.size(), 1u);
  EXPECT_EQ(backend_.magnified[0].row, 1);
  EXPECT_EQ(backend_.magnified[0].factor, 4);
  EXPECT_EQ(backend_.magnified[0].foreground, 1);
  // The cursor stands at position 2, so the highlighted character is the one before it, "a".
  EXPECT_EQ(backend_.magnified[0].atCursor, "a");
}

TEST_F(MagnifierTest, WithoutFactorNothingOpensOrDraws) {
  Settings& settings = settingsWith("");
  Console console(settings, backend_, clock_, transcript_);
  Magnifier magnifier(console);
  magnifier.start(settings);
  magnifier.showInMagnifier("abc", 2);
  // With the factor at 0 not even the console window may be opened.
  EXPECT_EQ(backend_.opened, 0);
  EXPECT_TRUE(backend_.magnified.empty());
}

TEST_F(MagnifierTest, HorizontalScrollKeepsTheCursorInView) {
  Console console(settingsWith(""), backend_, clock_, transcript_);
  Magnifier magnifier(console);
  magnifier.createMagnifierFont(3, 4);
  std::string text;
  // Neighbouring letters differ, so a view that is off by one position shows up in the
  // comparisons.
  for (int i = 1; i <= 50; ++i)
    text += static_cast<char>('A' + i % 26);
  const auto pos = [&](int p) { return text.substr(static_cast<size_t>(p - 1), 1); };

  // The calls share one magnifier and their order matters, since each starts from the scroll
  // position the last one left.
  MagnifiedLine line = magnifier.layout(text, 30);  // 20 fit: positions 10..29
  EXPECT_EQ(line.row, 3);
  EXPECT_EQ(line.before, text.substr(9, 19));
  EXPECT_EQ(line.atCursor, pos(29));
  EXPECT_EQ(line.after, std::string(20, ' '));

  line = magnifier.layout(text, 31);  // positions 11..30
  EXPECT_EQ(line.before, text.substr(10, 19));
  EXPECT_EQ(line.atCursor, pos(30));

  line = magnifier.layout(text, 15);  // back inside the view: it does not move
  EXPECT_EQ(line.before, text.substr(10, 3));
  EXPECT_EQ(line.atCursor, pos(14));
  // Positions 15 to 30 fill 16 of the 20 places, and blanks fill the other 4.
  EXPECT_EQ(line.after, text.substr(14, 16) + std::string(4, ' '));

  line = magnifier.layout(text, 0);  // before the start: from position 1, no cursor character
  EXPECT_EQ(line.before, "");
  EXPECT_EQ(line.atCursor, "");
  EXPECT_EQ(line.after, text.substr(0, 20));

  line = magnifier.layout("", 0);  // an empty text blanks the line
  EXPECT_EQ(line.before + line.atCursor, "");
  EXPECT_EQ(line.after, std::string(20, ' '));
}

TEST_F(MagnifierTest, CloseRepaintsAndSwitchesOff) {
  Console console(settingsWith(""), backend_, clock_, transcript_);
  Magnifier magnifier(console);
  magnifier.createMagnifierFont(1, 2);
  magnifier.showInMagnifier("x", 1);
  // Taken just before closing, so that paints made earlier do not count.
  const int before = backend_.fullPaints;
  magnifier.closeMagnifier();
  EXPECT_EQ(magnifier.magnification(), 0);
  EXPECT_EQ(backend_.fullPaints, before + 1);
  magnifier.showInMagnifier("x", 1);
  // Still the one drawing from before closing: the second call must draw nothing.
  EXPECT_EQ(backend_.magnified.size(), 1u);
}

}  // namespace
}  // namespace celunova
