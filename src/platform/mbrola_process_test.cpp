// SPDX-License-Identifier: GPL-3.0-or-later
// The mbrola process against a stand-in program of ours that speaks the same
// pipe protocol (tests/fake_mbrola), started by each test in a private folder.
#include "platform/mbrola_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace celunova {
namespace {

namespace fs = std::filesystem;

// Short enough for the tests, long enough for a sanitizer build on a busy machine.
constexpr MbrolaTiming kQuick{5000, 1000, 30};

// Gives each test its own folder, named after the process and the test, so that tests running side
// by side do not share a voice file.
class MbrolaProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("celunova-mbrola-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string voice(const std::string& extra = "") {
    const fs::path path = folder / "br4";
    std::ofstream(path) << "fake mbrola voice\n" << extra;
    return path.string();
  }

  // Writes the lines as the engine does, reading after each, then reads
  // until the flushed utterance is whole; -1 on a failure.
  long speak(MbrolaSynthesizer& synth, const std::vector<std::string>& lines) {
    long total = 0;
    // Room for four seconds at 16000 Hz.
    std::vector<int16_t> buffer(64000);
    for (const std::string& line : lines) {
      if (!synth.write(line + "\r\n")) return -1;
      // Nothing is owed before the flush, so read() returns 0 without waiting and the loop ends
      // once the queue is empty.
      for (long n; (n = synth.read(buffer)) != 0; total += n) {
        if (n < 0) return -1;
      }
    }
    if (!synth.flush()) return -1;
    // After the flush, read() waits while samples are owed, so 0 now means the utterance is
    // complete.
    for (long n; (n = synth.read(buffer)) != 0; total += n) {
      if (n < 0) return -1;
    }
    return total;
  }

  fs::path folder;
};

TEST_F(MbrolaProcessTest, SpeaksUtteranceAfterUtterance) {
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice())) << synth.lastErrorText();
  EXPECT_EQ(synth.sampleRate(), 16000);
  // 50 + 100 + 80.5 + 50 is 280.5 ms; at 16 samples per millisecond that is 4488, so the half
  // millisecond must not be lost.
  EXPECT_EQ(speak(synth, {"_ 50", "a 100 50 230", "s 80.5", "_ 50"}), 16 * 280 + 8);
  synth.reset();
  EXPECT_EQ(speak(synth, {"o 200 80 276", "__ 100"}), 16 * 300);
  // The comment and the empty line add no duration: only the 10 ms phone counts, giving 160
  // samples.
  EXPECT_EQ(speak(synth, {"; a comment", "", "i 10"}), 160);
}

TEST_F(MbrolaProcessTest, NeitherPipeFillsUp) {
  // Half a minute of phones written before anything is read: more than both
  // pipes hold.
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice())) << synth.lastErrorText();
  // write() only queues text in memory; the bytes move when read() pumps both directions, which
  // keeps either side from blocking the other.
  for (int i = 0; i < 3000; ++i)
    ASSERT_TRUE(synth.write("a 10 50 200\r\n"));
  ASSERT_TRUE(synth.flush());
  std::vector<int16_t> buffer(64000);
  long total = 0;
  for (long n; (n = synth.read(buffer)) > 0;)
    total += n;
  // 3000 phones of 10 ms are 30000 ms, or 480000 samples.
  EXPECT_EQ(total, 16 * 30000);
}

TEST_F(MbrolaProcessTest, ResetDropsTheUtteranceInProgress) {
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice())) << synth.lastErrorText();
  // These phones are never flushed, so the reset has to discard text and counts before any of
  // their samples are owed.
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(synth.write("a 50\r\n"));
  synth.reset();
  EXPECT_EQ(speak(synth, {"e 100"}), 1600) << "nothing of the dropped utterance is left";
  // 2000 ms make 32000 samples and the buffer takes 1000, so the second reset comes with most of
  // the utterance still owed.
  ASSERT_TRUE(synth.write("a 2000\r\n"));
  ASSERT_TRUE(synth.flush());
  std::vector<int16_t> buffer(1000);
  EXPECT_GT(synth.read(buffer), 0);
  synth.reset();
  EXPECT_EQ(speak(synth, {"i 100"}), 1600);
}

TEST_F(MbrolaProcessTest, LinesTheProgramWouldChokeOnAreRefusedHere) {
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice())) << synth.lastErrorText();
  // The line check refuses both lines before anything is queued, and unlike a process failure it
  // leaves the program running.
  EXPECT_FALSE(synth.write("a 100 " + std::string(1100, '5')));
  EXPECT_EQ(synth.lastError(), MbrolaError::kLineTooLong);
  EXPECT_FALSE(synth.write("a -5"));
  EXPECT_EQ(synth.lastError(), MbrolaError::kBadLine);
  EXPECT_EQ(speak(synth, {"a 100"}), 1600) << "the program never saw them";
}

TEST_F(MbrolaProcessTest, TheNoErrorSettingIsThePrograms) {
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice())) << synth.lastErrorText();
  // Any value other than zero means -e. The restart happens in the next write(), because nothing
  // is unflushed or owed at that point.
  synth.setNoError(-63);
  EXPECT_EQ(speak(synth, {"a 100", "q 100"}), 3200) << "started again with -e";
  synth.setNoError(0);
  // Without -e the unknown phone ends the program, and its last line on standard error becomes
  // part of the error text.
  EXPECT_EQ(speak(synth, {"a 100", "q 100"}), -1);
  EXPECT_EQ(synth.lastError(), MbrolaError::kProcess);
  EXPECT_NE(synth.lastErrorText().find("unknown phone q"), std::string::npos)
      << synth.lastErrorText();
}

// Each fault must surface as an error within a bounded time, and the same object must work again
// after open().
TEST_F(MbrolaProcessTest, AProgramThatFailsIsReportedNeverWaitedFor) {
  struct Case {
    const char* fault;
    const char* said;
  } const kCases[] = {
      {"die after 3\n", "status 3"},
      {"hang after 3\n", "no sound"},
      {"short 5000\n", "no sound"},
  };
  for (const Case& c : kCases) {
    MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
    // Opening already plays a short silent utterance, so the faults have to leave that one alone.
    ASSERT_TRUE(synth.open(voice(c.fault))) << c.fault << synth.lastErrorText();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(speak(synth, {"a 100", "e 100", "i 100", "o 100"}), -1) << c.fault;
    // The silence limit is 1000 ms here, which leaves ample room below five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.fault;
    EXPECT_EQ(synth.lastError(), MbrolaError::kProcess) << c.fault;
    EXPECT_NE(synth.lastErrorText().find(c.said), std::string::npos) << synth.lastErrorText();
    // The failure stopped the program, so the error changes from kProcess to kNotOpen.
    EXPECT_FALSE(synth.write("a 100\r\n")) << "stopped, until opened again";
    EXPECT_EQ(synth.lastError(), MbrolaError::kNotOpen);
    ASSERT_TRUE(synth.open(voice())) << synth.lastErrorText();
    EXPECT_EQ(speak(synth, {"a 100"}), 1600) << "the restart works";
  }
}

// The limit runs from the last samples received, not from the start of the utterance, so steady
// but slow output never reaches it.
TEST_F(MbrolaProcessTest, ASlowProgramIsWaitedForAsLongAsItIsNotSilentTooLong) {
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice("slow 150\n"))) << synth.lastErrorText();
  EXPECT_EQ(speak(synth, {"a 100", "e 100"}), 3200);
}

TEST_F(MbrolaProcessTest, AShortUtteranceEndsAfterAMomentOfQuiet) {
  MbrolaProcess synth(CELUNOVA_FAKE_MBROLA, kQuick);
  ASSERT_TRUE(synth.open(voice("short 2\n"))) << synth.lastErrorText();
  // 200 ms would be 3200 samples. Two missing ones are within the slack, so 30 ms of quiet end the
  // utterance at 3198.
  EXPECT_EQ(speak(synth, {"a 100", "e 100"}), 3198);
}

TEST_F(MbrolaProcessTest, OpenFailsClearly) {
  struct Case {
    std::string program;
    std::string voice;
    MbrolaError error;
    const char* said;
  } const kCases[] = {
      {CELUNOVA_FAKE_MBROLA, "/nonexistent/br4", MbrolaError::kDatabase, "/nonexistent/br4"},
      {"/nonexistent/mbrola", voice(), MbrolaError::kProcess, "cannot start"},
      {CELUNOVA_FAKE_MBROLA, folder.string(), MbrolaError::kProcess, "not a database"},
  };
  for (const Case& c : kCases) {
    MbrolaProcess synth(c.program, kQuick);
    EXPECT_FALSE(synth.open(c.voice)) << c.voice;
    EXPECT_EQ(synth.lastError(), c.error) << c.voice;
    EXPECT_NE(synth.lastErrorText().find(c.said), std::string::npos) << synth.lastErrorText();
    // The rate is 0 whenever no program is running.
    EXPECT_EQ(synth.sampleRate(), 0);
    std::vector<int16_t> buffer(10);
    EXPECT_EQ(synth.read(buffer), -1);
  }
}

}  // namespace
}  // namespace celunova
