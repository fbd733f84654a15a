// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL device on SDL's own drivers: "disk" plays in real time into a file
// (in the device's one format, whatever the sounds had), and a driver that
// does not exist leaves the device silent.
#include "platform/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/tone_test_support.h"
#include "sound/sound_test_support.h"

namespace celunova {
namespace {

// Waits, with a deadline, until the device has played what it was given.
bool drains(SdlAudioDevice& device) {
  const auto start = std::chrono::steady_clock::now();
  while (device.queuedBytes() > 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The stretches of sound in 16-bit samples, each as its samples.
std::vector<std::vector<int16_t>> stretches(const std::vector<int16_t>& samples) {
  std::vector<std::vector<int16_t>> found;
  size_t quiet = 1000;
  for (const int16_t s : samples) {
    const bool loud = std::abs(s) > 200;
    if (loud && quiet >= 1000) found.emplace_back();
    quiet = loud ? 0 : quiet + 1;
    if (!found.empty() && quiet < 1000) found.back().push_back(s);
  }
  for (std::vector<int16_t>& stretch : found) {
    while (!stretch.empty() && std::abs(stretch.back()) <= 200)
      stretch.pop_back();
  }
  return found;
}

// An 8-bit recording and then a system voice's 16-bit samples: the device
// stays in its one format, each sound keeps its pitch and length, and the
// voice keeps its sixteen bits.
TEST(SdlAudioDevice, EverySoundReachesTheDeviceInItsOneFormat) {
  const std::string raw = testing::tempPath("sdl-formats.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    SdlAudioDevice device;
    const WaveFormat recording{11025, 8, 1}, voice{22050, 16, 1};
    ASSERT_EQ(device.open(recording, -1), 0);
    ASSERT_TRUE(device.queue(testing::sineBytes(441, 0.3, recording)));
    ASSERT_TRUE(drains(device));
    device.close();
    // Silence between the two, as between a recording and speech.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(device.open(voice, -1), 0);
    ASSERT_TRUE(device.queue(testing::sineBytes(882, 0.3, voice)));
    EXPECT_NEAR(static_cast<double>(device.queuedBytes()), 0.3 * 44100, 0.05 * 44100)
        << "queue sizes in the format opened";
    ASSERT_TRUE(drains(device));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const std::vector<std::vector<int16_t>> heard = stretches(samples);
  ASSERT_EQ(heard.size(), 2u);
  const struct { double hz; } tones[] = {{441}, {882}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(static_cast<double>(heard[i].size()), 0.3 * SdlAudioDevice::kRate, 400) << i;
    EXPECT_NEAR(testing::zeroCrossings(heard[i]), 2 * 0.3 * tones[i].hz, 6) << i;
  }
  const size_t fine = static_cast<size_t>(
      std::count_if(heard[1].begin(), heard[1].end(), [](int16_t s) { return s % 256 != 0; }));
  EXPECT_GT(fine, heard[1].size() * 9 / 10) << "the voice kept its low bits";
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove(raw);
}

TEST(SdlAudioDevice, QueuesDrainsAndClearsOnTheDiskDriver) {
  const std::string raw = testing::tempPath("sdl.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    SdlAudioDevice device;
    ASSERT_EQ(device.open(WaveFormat{11025, 8, 1}, -1), 0);
    const std::vector<uint8_t> tone(1103, 200);  // 100 ms
    ASSERT_TRUE(device.queue(tone));
    EXPECT_GT(device.queuedBytes(), 0u);
    EXPECT_TRUE(drains(device)) << "played out in real time";
    ASSERT_TRUE(device.queue(std::vector<uint8_t>(110250, 200)));
    device.clear();
    EXPECT_EQ(device.queuedBytes(), 0u) << "a stop empties the queue at once";
    device.close();
  }
  std::ifstream in(raw, std::ios::binary | std::ios::ate);
  EXPECT_GE(static_cast<long>(in.tellg()), 1103);
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, BuffersStayNearTenMilliseconds) {
  EXPECT_EQ(SdlAudioDevice::bufferFrames(11025), 128);
  EXPECT_EQ(SdlAudioDevice::bufferFrames(16537), 256);
  EXPECT_EQ(SdlAudioDevice::bufferFrames(44100), 512);
  EXPECT_EQ(SdlAudioDevice::bufferFrames(192000), 512);
}

TEST(SdlAudioDevice, AMissingDriverGivesAnErrorAndStaysSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice device;
  EXPECT_NE(device.open(WaveFormat{11025, 8, 1}, -1), 0);
  EXPECT_FALSE(device.queue(std::vector<uint8_t>(300, 1)));
  EXPECT_EQ(device.queuedBytes(), 0u);
  device.clear();
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace celunova
