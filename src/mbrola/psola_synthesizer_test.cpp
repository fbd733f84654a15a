// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/psola_synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mbrola/signal_analysis.h"
#include "mbrola/test_voice.h"

namespace celunova {
namespace {

using test_voice::kRate;

// Each test starts with a fresh synthesizer that has the synthetic voice open; tests that speak
// several texts call reset() between them.
class PsolaSynthesizerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(synth.openVoice(test_voice::makeVoice())); }

  // An ASSERT in a helper ends only the helper, so a refused line marks the test as failed but the
  // test body goes on.
  void writeAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      ASSERT_TRUE(synth.write(line + "\r\n")) << line << ": " << synth.lastErrorText();
  }

  // Every sample ready now.
  std::vector<int16_t> readAll() {
    std::vector<int16_t> all;
    std::vector<int16_t> buffer(64000);
    // One read gives at most kReadChunk samples however large the buffer is, so it takes repeated
    // reads until 0 to get everything that is ready.
    for (long n; (n = synth.read(buffer)) > 0;)
      all.insert(all.end(), buffer.begin(), buffer.begin() + n);
    return all;
  }

  std::vector<int16_t> speak(const std::vector<std::string>& lines) {
    writeAll(lines);
    EXPECT_TRUE(synth.flush());
    return readAll();
  }

  PsolaSynthesizer synth;
};

// Rounds as Utterance::add does: 273.8 ms at 16000 Hz is 4380.8 samples and so 4381.
int64_t samplesOf(double ms) {
  return std::llround(ms * kRate / 1000);
}

TEST_F(PsolaSynthesizerTest, EveryPhoneLastsItsDuration) {
  struct Case {
    std::vector<std::string> lines;
    double ms;
  } const kCases[] = {
      {{"a 100"}, 100},
      {{"_ 50", "a 100 50 200", "s 80.5", "i 33.3", "_ 10"}, 273.8},
      {{"a 10", "a 10", "a 10"}, 30},
      {{"m 0", "a 20 50 400", "_ 0"}, 20},
      {{"_ 1000", "s 3000"}, 4000},
  };
  // The cases cover fractional durations, phones shorter than the cross-fades, phones of no length
  // at either end, and phones far longer than their recordings. The sample count must match
  // exactly each time.
  for (const Case& c : kCases) {
    synth.reset();
    EXPECT_EQ(static_cast<int64_t>(speak(c.lines).size()), samplesOf(c.ms)) << c.lines[0];
  }
}

// The pitch measured every 20 ms against the line through the points.
void expectPitch(const std::vector<int16_t>& samples, double fromMs, double toMs,
                 const std::function<double(double)>& hertzAt) {
  for (double ms = fromMs; ms <= toMs; ms += 20) {
    // Lags of 16 to 200 samples cover 1000 down to 80 Hz at this rate, which takes in every pitch
    // these tests ask for.
    const PeriodEstimate e = estimatePeriod(samples, samplesOf(ms), 200, 16, 200);
    // A weak correlation would make the measured period meaningless, so it is ruled out before the
    // pitch is compared.
    ASSERT_GT(e.correlation, 0.8) << ms;
    EXPECT_NEAR(kRate / e.period, hertzAt(ms), hertzAt(ms) * 0.02) << "at " << ms << " ms";
  }
}

TEST_F(PsolaSynthesizerTest, PitchFollowsThePoints) {
  // The pause puts the vowel at 20 to 420 ms and its points lie at 0 and 100 percent, so the pitch
  // climbs 100 Hz over those 400 ms.
  const auto rising = speak({"_ 20", "a 400 0 150 100 250", "_ 20"});
  expectPitch(rising, 40, 400, [](double ms) { return 150 + 100 * (ms - 20) / 400; });
  synth.reset();
  // Points in different phones, level before the first and after the last.
  const auto across = speak({"a 200 50 180", "i 100", "a 200 50 300"});
  // The points fall in the middle of each a: 180 Hz at 100 ms and 300 Hz at 300 + 100 = 400 ms.
  // The i between them has no point and must lie on the line.
  const auto line = [](double ms) { return 180 + 120 * (ms - 100) / 300; };
  expectPitch(across, 20, 90, [](double) { return 180; });
  // The phones meet at 200 and 300 ms; the stretches 120-180, 220-280 and 320-380 ms stay clear of
  // both.
  for (const double from : {120, 220, 320})
    expectPitch(across, from, from + 60, line);  // away from the phones' boundaries
  expectPitch(across, 420, 480, [](double) { return 300; });
  synth.reset();
  // Without any point the voice keeps its own pitch.
  expectPitch(speak({"a 300"}), 40, 260, [](double) { return 200; });
}

TEST_F(PsolaSynthesizerTest, SamplesComeBeforeTheFlushAsFarAsTheTextDecidesThem) {
  std::vector<int16_t> buffer(64000);
  writeAll({"_ 50", "a 200"});
  // A later point could still set the pitch of what is already written, so nothing may be made
  // before the first point arrives.
  EXPECT_EQ(synth.read(buffer), 0) << "no pitch known yet";
  writeAll({"s 100 50 200", "a 200 50 220"});
  // The last phone starts at 350 ms and the last pitch point is at 450 ms. The phone is the nearer
  // limit, and the cross-fade and the reach of a frame hold the output back a little further.
  const auto early = readAll();
  EXPECT_GT(early.size(), samplesOf(250)) << "up to the pitch point in s";
  EXPECT_LT(early.size(), samplesOf(350)) << "the last phone waits for its successor";
  ASSERT_TRUE(synth.flush());
  // More than 200 ms, or 3200 samples, are still to come, so a single read must stop at its cap of
  // 2048.
  EXPECT_EQ(synth.read(buffer), static_cast<long>(PsolaSynthesizer::kReadChunk));
  const auto rest = readAll();
  // What came before the flush and after it must add up to the full 550 ms, with nothing lost or
  // repeated.
  EXPECT_EQ(early.size() + PsolaSynthesizer::kReadChunk + rest.size(), samplesOf(550));
}

TEST_F(PsolaSynthesizerTest, UtterancesQueueUpUntilRead) {
  // The "#" lines end the first two utterances, which come out back to back as 100 + 200 ms. The
  // last pause has no flush yet and stays back until one is given.
  writeAll({"a 100 50 200", "#", "i 200", "#", "_ 30"});
  EXPECT_EQ(static_cast<int64_t>(readAll().size()), samplesOf(300));
  EXPECT_TRUE(synth.flush());
  EXPECT_EQ(static_cast<int64_t>(readAll().size()), samplesOf(30));
}

TEST_F(PsolaSynthesizerTest, ResetDropsWhatWasNotRead) {
  writeAll({"a 300 50 200", "s 100"});
  synth.reset();
  // The flush finds no open utterance and succeeds, yet nothing of the dropped text may come out.
  ASSERT_TRUE(synth.flush());
  EXPECT_TRUE(readAll().empty());
  EXPECT_EQ(static_cast<int64_t>(speak({"i 100"}).size()), samplesOf(100));
}

TEST_F(PsolaSynthesizerTest, RefusedLinesChangeNothing) {
  struct Case {
    std::string line;
    MbrolaError error;
  } const kCases[] = {
      {"q 100", MbrolaError::kUnknownPhone},
      {"m 100\r\ns 100", MbrolaError::kMissingDiphone},  // the voice lacks m-s
      {"a x", MbrolaError::kBadLine},
      {"a 100 50 0", MbrolaError::kBadLine},
      {"a 100 " + std::string(1100, '0'), MbrolaError::kLineTooLong},
  };
  for (const Case& c : kCases) {
    synth.reset();
    EXPECT_FALSE(synth.write(c.line + "\r\n")) << c.line;
    EXPECT_EQ(synth.lastError(), c.error) << c.line;
    EXPECT_FALSE(synth.lastErrorText().empty()) << c.line;
    const auto samples = speak({"a 100"});
    // Lines accepted before the refused one stay: in the m-s case m is still queued and the total
    // is 200 ms, in the others it is 100 ms.
    EXPECT_GE(static_cast<int64_t>(samples.size()), samplesOf(100)) << c.line;
    EXPECT_LE(static_cast<int64_t>(samples.size()), samplesOf(200)) << c.line;
  }
}

TEST_F(PsolaSynthesizerTest, AWriteWithABadLineIsRefusedEntire) {
  // The error is in the third line, yet the two good lines before it must leave no sound: only the
  // 100 ms of s that follow are heard.
  EXPECT_FALSE(synth.write("a 100\r\ni 100\r\ni x\r\n"));
  EXPECT_EQ(synth.lastError(), MbrolaError::kBadLine);
  EXPECT_EQ(static_cast<int64_t>(speak({"s 100"}).size()), samplesOf(100));
}

TEST_F(PsolaSynthesizerTest, WithNoErrorUnknownPhonesAndMissingDiphonesSoundAsSilence) {
  // Any value but 0 turns the setting on, and it is handed back unchanged.
  synth.setNoError(-63);
  EXPECT_EQ(synth.noError(), -63);
  // Five phones of 200 ms each: q fills 200 to 400 ms, and m and s meet at 600 ms. Silence stands
  // in without changing the length.
  const auto samples = speak({"a 200 50 200", "q 200", "m 200", "s 200", "a 200"});
  ASSERT_EQ(static_cast<int64_t>(samples.size()), samplesOf(1000));
  const double vowel = rms(samples, samplesOf(50), samplesOf(100));
  EXPECT_GT(vowel, 1000);
  EXPECT_LT(rms(samples, samplesOf(250), samplesOf(100)), vowel / 100) << "q is silent";
  // m-s meet through silence: m fades out before its end, s starts after its start.
  EXPECT_GT(rms(samples, samplesOf(420), samplesOf(40)), vowel / 10);
  EXPECT_GT(rms(samples, samplesOf(640), samplesOf(40)), vowel / 10);
}

TEST_F(PsolaSynthesizerTest, JoinsAndPitchChangesDoNotClick) {
  const auto samples = speak({"_ 30", "a 150 20 150 80 260", "m 80", "i 120 50 180", "s 90",
                              "a 200 10 240 90 140", "i 60", "a 60 50 300", "_ 40"});
  // A step counts as a click when it is over 200 and more than twice every other step within 8
  // samples. The text mixes steep pitch changes, voiced and noisy joins and short phones.
  const Jumps jumps = findJumps(samples, 8, 2.0, 200);
  EXPECT_TRUE(jumps.at.empty()) << "worst " << jumps.worst << " at " << jumps.worstAt;
  // A sample at the limit of 16 bits would mean that overlapping frames had been clipped.
  for (const int16_t s : samples)
    ASSERT_LT(std::abs(s), 32767);
}

TEST(PsolaSynthesizerOpenTest, NothingWorksWithoutAVoice) {
  PsolaSynthesizer synth;
  EXPECT_FALSE(synth.open("/nonexistent/br4"));
  EXPECT_EQ(synth.lastError(), MbrolaError::kDatabase);
  EXPECT_EQ(synth.sampleRate(), 0);
  EXPECT_FALSE(synth.write("a 100\r\n"));
  EXPECT_EQ(synth.lastError(), MbrolaError::kNotOpen);
  std::vector<int16_t> buffer(100);
  EXPECT_EQ(synth.read(buffer), -1);
  // Opening a voice ends in reset(), which clears the errors left by the failed calls above.
  ASSERT_TRUE(synth.openVoice(test_voice::makeVoice()));
  EXPECT_EQ(synth.sampleRate(), 16000);
  EXPECT_EQ(synth.lastError(), MbrolaError::kNone);
  synth.close();
  EXPECT_FALSE(synth.flush());
}

}  // namespace
}  // namespace celunova
