// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL device on SDL's own drivers: "disk" plays in real time into a file,
// and a driver that does not exist leaves the device silent.
#include "platform/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "sound/sound_test_support.h"

namespace celunova {
namespace {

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
    const auto start = std::chrono::steady_clock::now();
    while (device.queuedBytes() > 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(device.queuedBytes(), 0u) << "played out in real time";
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
