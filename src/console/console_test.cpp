// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/program_end.h"
#include "console/test_console_backend.h"
#include "settings/settings.h"

namespace celunova {
namespace {

// Drives a Console through its public calls and checks the results in the console itself and in a
// test backend, with a virtual clock in place of real time. The fixture writes a settings file to
// the temporary directory, named after the process id so that parallel runs do not share it, and
// removes it afterwards. Keys and end requests are placed in the backend, and the console picks
// them up when a test polls or reads. A derived fixture changes the settings by rewriting the file
// before the console is first used.
class ConsoleTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, console included, so the file is written late and
  // counts only because reading it is put off.
  ConsoleTest() { writeSettings(""); }
  ~ConsoleTest() override { std::filesystem::remove(path_); }
  // The console reads its settings when first used, so tests may set them before that.
  void writeSettings(const std::string& ini) { std::ofstream(path_, std::ios::binary) << ini; }

  // Must stay the first member: members are built in order of declaration, settings takes this
  // path, and console takes the members between.
  std::string path_ = std::filesystem::temp_directory_path() /
                      ("celunova-console-" + std::to_string(::getpid()) + ".ini");
  Settings settings{{path_, "", "/p", "/s"}};
  TestConsoleBackend backend;
  VirtualClock clock;
  Transcript transcript;
  // One second before midnight, so that a short delay carries into the next day.
  DateTime start = [] {
    DateTime t;
    parseIsoDateTime("2026-03-01T23:59:59", t);
    return t;
  }();
  Console console{settings, backend, clock, transcript, start};
};

TEST_F(ConsoleTest, OpensLazilyAtTheFirstOperation) {
  EXPECT_EQ(backend.opened, 0);
  console.writeText("x");
  EXPECT_EQ(backend.opened, 1);
  console.clearScreen();
  EXPECT_EQ(backend.opened, 1);
}

TEST_F(ConsoleTest, WritesRepaintOnlyTheChangedRun) {
  // Opening and moving may paint too, so the runs are cleared before the write that is measured.
  console.gotoXY(5, 2);
  backend.runs.clear();
  console.writeText("abc");
  ASSERT_EQ(backend.runs.size(), 1u);
  // The run is zero-based with its end excluded: row 2, columns 5 to 7 become row 1, from 4 up to
  // but not including 7.
  EXPECT_EQ(backend.runs[0], (std::array<int, 3>{1, 4, 7}));
  EXPECT_EQ(console.whereX(), 8);
  EXPECT_EQ(console.screenCharAt(6, 2), 'b');
}

TEST_F(ConsoleTest, TitleRules) {
  console.setWindowTitle("  Celunova  ");
  EXPECT_EQ(console.windowTitle(), "Celunova");
  // One character over the limit: 140 are kept and three dots follow, 143 in all.
  console.setWindowTitle(std::string(141, 't'));
  EXPECT_EQ(console.windowTitle(), std::string(140, 't') + "...");
  // An empty write is enough for the backend to hold the title.
  console.writeText("");
  EXPECT_EQ(backend.title, console.windowTitle());
}

TEST_F(ConsoleTest, ClipboardSizeRules) {
  std::string buffer = "unchanged";
  // Nothing has been copied yet, and pasting then empties the buffer.
  console.pasteFromClipboard(buffer, 10);
  EXPECT_EQ(buffer, "");
  console.copyToClipboard("abcdefghijkl");
  buffer = "unchanged";
  // Size 0 leaves the buffer as it was, even with text on the clipboard.
  console.pasteFromClipboard(buffer, 0);
  EXPECT_EQ(buffer, "unchanged");
  // The size counts one place more than the text may fill, so 10 gives nine of the twelve letters.
  console.pasteFromClipboard(buffer, 10);
  EXPECT_EQ(buffer, "abcdefghi");
}

TEST_F(ConsoleTest, ColoursChangeUnlessFixed) {
  console.setTextColor(4);
  console.setBackColor(1);
  // The background is the high half of the byte and the text colour the low half: 1 * 16 + 4 =
  // 0x14.
  EXPECT_EQ(console.textAttribute(), 0x14);
}

class FixedColours : public ConsoleTest {
 protected:
  // The base constructor has already written an empty file; this write replaces it.
  FixedColours() { writeSettings("[VIDEO]\nCORESFIXAS=S\n"); }
};

TEST_F(FixedColours, SettersDoNothingButDirectStoresWork) {
  console.setTextColor(4);
  // Had the setter worked, the low half would be 4 instead of 0x0F.
  EXPECT_EQ(console.textAttribute(), 0x0F);
  console.setTextAttribute(0x4E);
  EXPECT_EQ(console.textAttribute(), 0x4E);
}

TEST_F(ConsoleTest, KeysAndClock) {
  backend.pending = "ab";
  EXPECT_TRUE(console.keyPressed());
  EXPECT_EQ(console.readKey(), 'a');
  // Pushed bytes queue behind the 'b' typed before them; 0, 72 is the pair for the Up key.
  console.pushKey(0);
  console.pushKey(72);
  EXPECT_EQ(console.readKey(), 'b');
  EXPECT_EQ(console.readKey(), 0);
  EXPECT_EQ(console.readKey(), 72);
  // A key given back is read again before those typed after it.
  backend.pending = "xyz";
  const uint8_t first = console.readKey();
  console.unreadKey(first);
  EXPECT_EQ(console.readKey(), 'x');
  EXPECT_EQ(console.readKey(), 'y');
  // 23:59:59 plus 1500 ms is 00:00:00.500 on 2 March, a Monday, with Sunday counted as 0.
  console.delay(1500);
  const DateTime now = console.now();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.day, 2);
  EXPECT_EQ(now.weekday, 1);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.second, 0);
  EXPECT_EQ(now.millisecond, 500);
}

// Records what the console asked; its question may itself meet another close.
class RecordingGuard final : public CloseGuard {
 public:
  explicit RecordingGuard(Console& console) : console_(console) {}
  bool closeRequested() override {
    calls += "close ";
    // Polls again while the first request is still being answered, which takes the second status
    // the test has lined up.
    if (closeAgain) console_.keyPressed();
    return endAtClose;
  }
  void endingUnasked() override { calls += "unasked "; }

  std::string calls;
  bool endAtClose = false;
  bool closeAgain = false;

 private:
  Console& console_;
};

TEST_F(ConsoleTest, EndsAskTheGuardAsEachAllows) {
  using S = BackendStatus;
  const struct {
    const char* what;
    S status;
    bool endAtClose, closeAgain, guarded;
    const char* calls;
    bool ends;
  } kCases[] = {
      {"a close the guard answers by going on", S::CloseRequested, false, false, true, "close ",
       false},
      {"a close the guard ends", S::CloseRequested, true, false, true, "close ", true},
      {"a second close while it asks", S::CloseRequested, false, true, true, "close unasked ",
       true},
      {"an end from outside", S::EndRequested, false, false, true, "unasked ", true},
      {"a key script run out: as if killed", S::KeysExhausted, false, false, true, "", true},
      {"a close with no guard", S::CloseRequested, false, false, false, "", true},
  };
  for (const auto& c : kCases) {
    RecordingGuard guard(console);
    guard.endAtClose = c.endAtClose;
    guard.closeAgain = c.closeAgain;
    console.setCloseGuard(c.guarded ? &guard : nullptr);
    // The second status is reached only if the guard polls again; otherwise it stays behind and is
    // cleared before the next case.
    backend.statuses = {c.status, S::CloseRequested};
    if (c.ends) {
      EXPECT_THROW(console.keyPressed(), ProgramEnd) << c.what;
    } else {
      EXPECT_NO_THROW(console.keyPressed()) << c.what;
    }
    EXPECT_EQ(guard.calls, c.calls) << c.what;
    backend.statuses.clear();
  }
  // The guard is local to each pass of the loop, so the console must not keep a pointer to it.
  console.setCloseGuard(nullptr);
}

TEST_F(ConsoleTest, WaitingForAKeyEndsAtItsTime) {
  clock.advanceTo(1000);
  // The argument is a point in time, not a length: at 1000 the wait is already over.
  EXPECT_FALSE(console.waitForKeyUntil(1000));
  backend.pending = "a";
  EXPECT_TRUE(console.waitForKeyUntil(5000));
  EXPECT_EQ(console.readKey(), 'a');
}

TEST_F(ConsoleTest, StandardLineEditsAndEchoes) {
  // Backspace removes the 'b', the byte 1 leaves no trace, and Enter ends the line as CR LF and
  // moves to row 2.
  backend.pending = std::string("ab\bc") + '\x01' + "\r";
  EXPECT_EQ(console.readStandardLine(), "ac\r\n");
  EXPECT_EQ(console.screenCharAt(1, 1), 'a');
  EXPECT_EQ(console.screenCharAt(2, 1), 'c');
  EXPECT_EQ(console.whereY(), 2);
}

// Refuses 30 February, a space in place of the T, and anything after the seconds.
TEST(IsoDateTime, ParsesOnlyRealDates) {
  DateTime t;
  EXPECT_TRUE(parseIsoDateTime("2026-03-01T10:30:00", t));
  EXPECT_EQ(t.weekday, 0);
  EXPECT_FALSE(parseIsoDateTime("2026-02-30T10:30:00", t));
  EXPECT_FALSE(parseIsoDateTime("2026-03-01 10:30:00", t));
  EXPECT_FALSE(parseIsoDateTime("2026-03-01T10:30:00Z", t));
}

}  // namespace
}  // namespace celunova
