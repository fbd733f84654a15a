// SPDX-License-Identifier: GPL-3.0-or-later
// The whole path of a melody: the program plays a block through the embedded
// synthesizer, and the notes are heard in its --audio-out file at their pitch
// and for their duration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/fluidsynth_midi_out.h"
#include "platform/fluidsynth_test_support.h"
#include "settings/suite_folder.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;

constexpr int kHopMs = 10;
constexpr int kWindowMs = 40;
constexpr int kNoteMs = 300;

// 16-bit mono samples of a canonical WAV file, or nothing.
std::optional<std::vector<int16_t>> readWav(const fs::path& path, int& rate) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return std::nullopt;
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  };
  rate = static_cast<int>(u32(24));
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

// The pitch every 10 ms (0 where there is none), over 40 ms windows.
std::vector<double> pitchTrack(const std::vector<int16_t>& samples, int rate) {
  const size_t hop = static_cast<size_t>(rate * kHopMs / 1000);
  const size_t window = static_cast<size_t>(rate * kWindowMs / 1000);
  std::vector<double> track;
  for (size_t at = 0; at + window <= samples.size(); at += hop) {
    const std::span<const int16_t> piece(samples.data() + at, window);
    track.push_back(test::rms(piece) > 200 ? test::fundamentalHz(piece, rate, 100) : 0);
  }
  return track;
}

bool near(double hz, int key) {
  return hz > 0 && std::abs(hz - test::keyHz(key)) < test::keyHz(key) * 0.015;
}

// The first frame from which `key` sounds for at least `frames` frames.
std::optional<size_t> steadyFrom(const std::vector<double>& track, size_t from, int key,
                                 size_t frames) {
  for (size_t i = from; i + frames <= track.size(); ++i) {
    size_t n = 0;
    while (n < frames && near(track[i + n], key))
      ++n;
    if (n == frames) return i;
  }
  return std::nullopt;
}

class FluidSynthAudioOutTest : public ::testing::TestWithParam<const char*> {};

// The block A1..A5 holding 0 2 4 5 7, played at scale 4 with 300 ms notes;
// in the second script a key is typed during the second note.
INSTANTIATE_TEST_SUITE_P(Scripts, FluidSynthAudioOutTest,
                         ::testing::Values("midi_scale_four", "midi_key_during_note"));

TEST_P(FluidSynthAudioOutTest, AMelodyIsInTheWavAtItsPitchesAndDurations) {
  if (!fileExists(kDefaultSoundFont)) GTEST_SKIP() << "no General MIDI sound font";
  const fs::path work = fs::temp_directory_path() / ("celunova-melody-" + std::to_string(getpid()));
  fs::create_directories(work);
  const std::string e2e = std::string(CELUNOVA_SOURCE_DIR) + "/tests/e2e/" + GetParam();
  fs::copy_file(e2e + ".ini", work / "Audira.ini", fs::copy_options::overwrite_existing);
  const std::string command =
      std::string(CELUNOVA_BINARY_DIR) + "/celunova --console script" + " --keys " + e2e +
      ".keys --settings " + (work / "Audira.ini").string() + " --audio-out " +
      (work / "melody.wav").string() + " --now 2026-03-01T10:30:00 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  int rate = 0;
  const std::optional<std::vector<int16_t>> samples = readWav(work / "melody.wav", rate);
  fs::remove_all(work);
  ASSERT_TRUE(samples.has_value());
  const std::vector<double> track = pitchTrack(*samples, rate);

  // Each note holds its pitch for most of its 300 ms, and the next one
  // begins 300 ms after it (within 30 ms: the pitch track sees a change
  // only once the new note outweighs the old one's release), so the four
  // steps take 1200 ms.
  const int keys[] = {60, 62, 64, 65, 67};
  constexpr size_t kSteady = (kNoteMs - 100) / kHopMs;
  std::optional<size_t> onset = steadyFrom(track, 0, keys[0], kSteady);
  ASSERT_TRUE(onset.has_value()) << "no middle C held in the WAV";
  double middleC = 0;
  for (size_t i = *onset + 2; i < *onset + kSteady; ++i)
    middleC += track[i] / static_cast<double>(kSteady - 2);
  EXPECT_NEAR(middleC, 261.6, 2.6);
  const size_t first = *onset;
  for (size_t k = 1; k < std::size(keys); ++k) {
    const std::optional<size_t> next = steadyFrom(track, *onset + 1, keys[k], kSteady);
    ASSERT_TRUE(next.has_value()) << "key " << keys[k] << " is missing";
    EXPECT_NEAR(static_cast<double>(*next - *onset) * kHopMs, kNoteMs, 30) << "key " << keys[k];
    onset = next;
  }
  EXPECT_NEAR(static_cast<double>(*onset - first) * kHopMs, 4 * kNoteMs, 20);
  // The last note stops after its 300 ms: its release has died away 250 ms later.
  const size_t hop = static_cast<size_t>(rate * kHopMs / 1000);
  const size_t start = *onset * hop;
  const size_t end = start + static_cast<size_t>(rate) * (kNoteMs + 250) / 1000;
  ASSERT_LE(end + hop * 5, samples->size());
  const double held = test::rms({samples->data() + start + hop * 5, hop * 20});
  const double after = test::rms({samples->data() + end, hop * 5});
  EXPECT_LT(after, held / 10);
}

}  // namespace
}  // namespace celunova
