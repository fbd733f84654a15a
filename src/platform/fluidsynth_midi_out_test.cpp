// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fluidsynth_midi_out.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/fluidsynth_test_support.h"
#include "settings/suite_folder.h"

namespace celunova {
namespace {

// A sound queue on the virtual clock: samples start when they are handed
// over, or after those still queued.
class TimelineSink final : public MidiSampleSink {
 public:
  explicit TimelineSink(Clock& clock) : clock_(clock) {}
  void playSamples(std::span<const int16_t> samples, int rate) override {
    rate_ = rate;
    // The clock's position as a sample index: 200 ms at 22050 Hz is 4410.
    const size_t now = static_cast<size_t>(clock_.nowMs() * rate / 1000);
    // A gap since the last samples becomes silence, so that an index in the timeline stays a point
    // in time. If the timeline is already past the clock, the new samples simply follow.
    if (timeline.size() < now) timeline.resize(now, 0);
    timeline.insert(timeline.end(), samples.begin(), samples.end());
    ++calls;
  }
  // Clips the end to what was recorded and gives an empty span when the start lies beyond it, so a
  // note that never came measures as silence instead of reading out of bounds.
  std::span<const int16_t> at(int fromMs, int toMs) const {
    const size_t from = static_cast<size_t>(fromMs) * rate_ / 1000;
    const size_t to = std::min(timeline.size(), static_cast<size_t>(toMs) * rate_ / 1000);
    return from < to ? std::span(timeline).subspan(from, to - from) : std::span<const int16_t>{};
  }

  std::vector<int16_t> timeline;
  int calls = 0;

 private:
  Clock& clock_;
  // Replaced by the real rate with the first samples.
  int rate_ = 1;
};

// Linux keeps one directory per thread under /proc/self/task. Names starting with a dot are the
// directory's own entries and are not counted; the result is 0 if the directory cannot be read.
int threadCount() {
  int n = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(dir))
      n += entry->d_name[0] != '.';
    closedir(dir);
  }
  return n;
}

class FluidSynthMidiOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!fileExists(kDefaultSoundFont)) GTEST_SKIP() << "no General MIDI sound font";
  }
  // What Midi::midiPlay does: note on, render while waiting, note off.
  void play(int key, int ms) {
    out.send(packShortMessage({0x90, static_cast<uint8_t>(key), 100}));
    // Steps of at most 100 ms: 250 becomes 100, 100 and 50.
    for (int left = ms; left > 0; left -= 100) {
      // Rendering comes before the sleep. If the clock moved first, renderUntil() would skip the
      // part already past and leave holes in the note.
      out.advance(std::min(left, 100));
      clock.sleepMs(std::min(left, 100));
    }
    out.send(packShortMessage({0x80, static_cast<uint8_t>(key), 100}));
  }

  // Declared in order of use: the sink needs the clock, and the output needs both.
  VirtualClock clock;
  TimelineSink sink{clock};
  FluidSynthMidiOut out{clock, sink};
};

TEST_F(FluidSynthMidiOutTest, NotesSoundAtTheirPitchForTheirDuration) {
  ASSERT_TRUE(out.open(0));
  out.send(packShortMessage({0xC0, 0, 0}));
  const int keys[] = {60, 62, 64, 65, 67};
  for (const int key : keys)
    play(key, 300);
  // Closing adds the release of the last note to the timeline, which the final check needs.
  out.close();

  constexpr int lead = FluidSynthMidiOut::kLeadMs;
  for (size_t i = 0; i < std::size(keys); ++i) {
    // Notes are sent 300 ms apart and heard one lead later: the third begins at 30 + 600 = 630 ms
    // and is measured from 690 to 890, clear of its attack and of the next note.
    const int onset = lead + 300 * static_cast<int>(i);
    const double hz =
        test::fundamentalHz(sink.at(onset + 60, onset + 260), FluidSynthMidiOut::kRate);
    EXPECT_NEAR(hz, test::keyHz(keys[i]), test::keyHz(keys[i]) * 0.01) << "key " << keys[i];
  }
  // Middle C itself, as a figure.
  EXPECT_NEAR(test::fundamentalHz(sink.at(lead + 60, lead + 260), FluidSynthMidiOut::kRate), 261.6,
              2.0);
  // Silence before the first note, and the release dies away after the last.
  EXPECT_LT(test::rms(sink.at(0, lead)), 1.0);
  // The span of the fifth and last note, the reference for how far its release must fall.
  const double held = test::rms(sink.at(lead + 1200, lead + 1500));
  EXPECT_GT(held, 500.0);
  // The length of the recording in milliseconds, so that the last 50 ms can be picked out.
  const size_t end = sink.timeline.size() * 1000 / FluidSynthMidiOut::kRate;
  EXPECT_LT(test::rms(sink.at(static_cast<int>(end) - 50, static_cast<int>(end))), held / 20);
}

TEST_F(FluidSynthMidiOutTest, EachNoteBeginsWhenItIsSent) {
  ASSERT_TRUE(out.open(0));
  // Time passes with nothing rendered, so the note is due at 200 ms plus the lead and not at the
  // start of the timeline.
  clock.sleepMs(200);
  play(69, 400);
  out.close();
  constexpr int lead = FluidSynthMidiOut::kLeadMs;
  EXPECT_LT(test::rms(sink.at(0, 200 + lead)), 1.0);
  EXPECT_GT(test::rms(sink.at(200 + lead, 200 + lead + 20)), 300.0);
  // The note sounds from 230 to 630 ms, so this window lies wholly inside it.
  EXPECT_NEAR(test::fundamentalHz(sink.at(300, 550), FluidSynthMidiOut::kRate), 440.0, 3.0);
}

TEST_F(FluidSynthMidiOutTest, RendersOnTheCallingThreadOnly) {
  // Counted before open(), so that threads started by the synthesizer's creation would show as
  // well.
  const int before = threadCount();
  ASSERT_TRUE(out.open(0));
  play(60, 200);
  // Checked before close(), which could end extra threads and hide them.
  EXPECT_EQ(threadCount(), before);
  out.close();
}

TEST(FluidSynthMidiOutMissingTest, WithoutASoundFontThereIsNoDevice) {
  VirtualClock clock;
  TimelineSink sink{clock};
  FluidSynthMidiOut out{clock, sink, "/nonexistent/none.sf2"};
  // After a failed open() the calls below must be harmless, and not one of them may reach the
  // sink.
  EXPECT_FALSE(out.open(0));
  out.send(packShortMessage({0x90, 60, 100}));
  out.advance(100);
  out.close();
  EXPECT_EQ(sink.calls, 0);
}

}  // namespace
}  // namespace celunova
