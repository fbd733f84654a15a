// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sound/sound_test_support.h"

namespace celunova {
namespace {

using testing::SoundRig;

// Plays files, images and raw samples through a player wired to a device that runs in virtual time
// and records its blocks and opens. Tests write real wave files to a temporary folder, play them
// and compare block sizes, bytes, formats and clock readings. Waiting costs no real time, so exact
// times can be checked. Tests that need sound still queued after a call turn on setNoWait or use a
// call that does not wait for the end.
std::string writeWave(const std::string& path, std::vector<uint8_t> samples, WaveFormat format,
                      const std::string& chunkBeforeData = "") {
  std::vector<uint8_t> image = makeWaveImage(samples, format);
  // The RIFF header takes 12 bytes and a plain PCM format chunk 24, so byte 36 is where the data
  // chunk starts and the extra chunk lands in front of it.
  image.insert(image.begin() + 36, chunkBeforeData.begin(), chunkBeforeData.end());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  return path;
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  SoundRig rig;
  SoundPlayer& player = rig.player;
  std::string folder = testing::tempPath("sounds/");
  // Sizes as the device received them, after cutting, compression and padding.
  std::vector<size_t> blockSizes() const {
    std::vector<size_t> sizes;
    for (const auto& b : rig.recording.blocks)
      sizes.push_back(b.bytes.size());
    return sizes;
  }
};

TEST_F(SoundPlayerTest, FileDataIsCutIntoPiecesAndBlocks) {
  struct Case {
    size_t length;
    std::vector<size_t> blocks;
    // The index of the byte that layOutBlock silences. For 100 bytes it is 99, although the padded
    // block runs on to 255.
    size_t lastDataByte;  // in the last block
  } cases[] = {{300, {300}, 299},
               {100, {256}, 99},
               {8300, {7936, 364}, 363},
               {20000, {8192, 8192, 3616}, 3615}};
  for (const Case& c : cases) {
    // The cases share one rig, so blocks of the previous case must go first.
    rig.recording.blocks.clear();
    const std::string path = writeWave(folder + "len" + std::to_string(c.length) + ".wav",
                                       std::vector<uint8_t>(c.length, 200), WaveFormat{});
    EXPECT_EQ(player.playWaveFile(path), 0);
    EXPECT_EQ(blockSizes(), c.blocks) << c.length;
    const std::vector<uint8_t>& last = rig.recording.blocks.back().bytes;
    // Its neighbour keeps 200, which shows that just one data byte was silenced.
    EXPECT_EQ(last[c.lastDataByte - 1], 200) << c.length;
    EXPECT_EQ(last[c.lastDataByte], 128) << c.length;
    EXPECT_EQ(player.inFlight(), 0) << "the player waited for the end";
  }
}

TEST_F(SoundPlayerTest, UnknownChunksAreSkippedAndBadFilesGiveMinusOne) {
  // The explicit length of 12 is needed because the chunk size contains zero bytes, which would
  // otherwise end the string: four bytes of name, four of size and four of content.
  const std::string path = writeWave(folder + "list.wav", std::vector<uint8_t>(300, 90),
                                     WaveFormat{}, std::string("LIST\x04\0\0\0abcd", 12));
  EXPECT_EQ(player.playWaveFile(path), 0);
  ASSERT_EQ(blockSizes(), std::vector<size_t>{300});
  EXPECT_EQ(rig.recording.blocks[0].bytes[0], 90);
  EXPECT_EQ(player.playWaveFile(folder + "missing.wav"), -1);
  // It has the RIFF and WAVE marks but no usable chunks, so it is the parser that rejects it, not
  // the file lookup.
  std::ofstream(folder + "junk.wav") << "RIFF....WAVEjunk";
  EXPECT_EQ(player.playWaveFile(folder + "junk.wav"), -1);
  // Still the one block of the good file: neither bad file reached the device.
  EXPECT_EQ(rig.recording.blocks.size(), 1u);
}

TEST_F(SoundPlayerTest, FastPlaybackRaisesTheRate) {
  player.setFastPlayback(true);
  player.playWaveFile(writeWave(folder + "fast.wav", std::vector<uint8_t>(500, 1), WaveFormat{}));
  // 11025 * 3 / 2 is 16537 in integer arithmetic, with the half dropped.
  EXPECT_EQ(rig.recording.opens.back(), (WaveFormat{16537, 8, 1}));
}

TEST_F(SoundPlayerTest, CompressionPrefersTheFastRecordingAndMakesSixteenBitEightBit) {
  writeWave(folder + "word.wav", std::vector<uint8_t>(3000, 150), WaveFormat{});
  // The two recordings differ in length, so the block size tells which one was played.
  writeWave(folder + "rapido/word.wav", std::vector<uint8_t>(400, 150), WaveFormat{});
  player.setCompressSpeech(true);
  player.playWaveFile(folder + "word.wav");
  EXPECT_EQ(blockSizes(), std::vector<size_t>{400}) << "the rapido/ file, uncompressed";
  // The flag was switched off only while the fast file played.
  EXPECT_TRUE(player.compressSpeech());

  rig.recording.blocks.clear();
  player.playWaveFile(
      writeWave(folder + "wide.wav", std::vector<uint8_t>(1800, 0x10), WaveFormat{16000, 16, 1}));
  EXPECT_EQ(rig.recording.opens.back(), (WaveFormat{16000, 8, 1}));
  // 1800 bytes make 900 samples, below the 1000 at which compression starts cutting, so only the
  // conversion to 8 bits shows.
  EXPECT_EQ(blockSizes(), std::vector<size_t>{900});
  // The high byte 0x10 with its top bit flipped is 0x90, the unsigned form of the signed sample.
  EXPECT_EQ(rig.recording.blocks[0].bytes[0], 0x90);
}

TEST_F(SoundPlayerTest, FormatChangeDrainsAndReopens) {
  const std::string a = writeWave(folder + "a.wav", std::vector<uint8_t>(1000, 1), WaveFormat{});
  const std::string b =
      writeWave(folder + "b.wav", std::vector<uint8_t>(1000, 1), WaveFormat{22050, 16, 2});
  // Without waiting, both plays of the first file are still queued when the format changes.
  player.setNoWait(true);
  player.playWaveFile(a);
  player.playWaveFile(a);
  EXPECT_EQ(rig.recording.opens.size(), 1u) << "same format reuses the device";
  const int64_t before = rig.clock.nowMs();
  player.playWaveFile(b);
  ASSERT_EQ(rig.recording.opens.size(), 2u);
  // Two files of 1000 bytes at 11025 bytes a second last 181 ms, which must pass before the device
  // is reopened.
  EXPECT_GE(rig.clock.nowMs() - before, 2000 * 1000 / 11025) << "drained first";
  EXPECT_EQ(rig.recording.blocks.back().format, (WaveFormat{22050, 16, 2}));
}

TEST_F(SoundPlayerTest, APendingKeyStopsPlaybackAtABlockBoundary) {
  const std::string path =
      writeWave(folder + "long.wav", std::vector<uint8_t>(200000, 1), WaveFormat{});
  // Sixteen blocks are queued at once and the first lasts about 743 ms, so the key arrives while
  // the player waits for a free slot.
  rig.backend.keyAt(300, 'x');
  EXPECT_EQ(player.playWaveFile(path), 0);
  // The whole file would take 25 blocks: 24 full ones and a last one of 3392 bytes.
  EXPECT_LT(rig.recording.blocks.size(), 25u);
  EXPECT_GE(rig.recording.clears, 1);
  EXPECT_EQ(player.inFlight(), 0);
  // The wait looks for a key after steps of 10 ms, so playback must end soon after 300.
  EXPECT_LE(rig.clock.nowMs(), 320);
  EXPECT_TRUE(rig.console.keyPressed()) << "the key stays queued";
  // This call returns 0 before the file is even loaded.
  EXPECT_EQ(player.playWaveFile(path), 0) << "nothing plays while a key is pending";
}

TEST_F(SoundPlayerTest, NeverMoreThanSixteenBlocksInFlight) {
  player.setNoWait(true);
  // 40 full blocks against 16 slots: the last 24 each have to wait for an earlier block to finish.
  std::vector<uint8_t> image = makeWaveImage(std::vector<uint8_t>(8192 * 40, 1), WaveFormat{});
  EXPECT_EQ(player.playWaveImage(image), 0);
  EXPECT_EQ(rig.recording.blocks.size(), 40u);
  EXPECT_LE(player.inFlight(), 16);
  // The call returns once the last block is queued, so sound must still be left to play.
  EXPECT_GT(player.soundEndsAtMs(), rig.clock.nowMs());
  player.waitWhilePlaying();
  EXPECT_EQ(player.inFlight(), 0);
  // With the queue empty, the end of the sound is the present moment.
  EXPECT_EQ(player.soundEndsAtMs(), rig.clock.nowMs());
}

TEST_F(SoundPlayerTest, DeviceChosenByNameIgnoringCase) {
  player.selectDevice("fones usb");
  // The device lists "Fones USB" second, at index 1.
  EXPECT_EQ(player.deviceId(), 1);
  player.selectDevice("HDMI");
  // An unknown name keeps the earlier choice instead of going back to -1.
  EXPECT_EQ(player.deviceId(), 1);
}

TEST_F(SoundPlayerTest, ADeviceThatCannotOpenLeavesThePlayerSilent) {
  rig.recording.openResult = 2;
  const std::string path = writeWave(folder + "x.wav", std::vector<uint8_t>(500, 1), WaveFormat{});
  EXPECT_EQ(player.playWaveFile(path), 2);
  // The second call gets the remembered error from setFormat without another open.
  EXPECT_EQ(player.playWaveFile(path), 2);
  EXPECT_EQ(rig.recording.opens.size(), 1u) << "not retried for every sound";
  EXPECT_TRUE(rig.recording.blocks.empty());
  // A device that is not open has nothing left to play, so key scripts are not held up.
  EXPECT_EQ(player.soundEndsAtMs(), rig.clock.nowMs());
}

// A synthesizer's callback hands samples over without waiting: whole blocks
// while slots are free, nothing in another format while the device still
// plays; once it is quiet, another format reopens it at once.
TEST(SoundPlayerWithoutWaiting, TakesWholeBlocksWhileSlotsAreFree) {
  SoundRig rig;
  const WaveFormat speech{22050, 16, 1};
  // More than the slots can hold, plus 100 bytes that do not fill a block.
  const std::vector<uint8_t> bytes(kBlockBytes * 20 + 100, 0);
  EXPECT_EQ(rig.player.queueWholeBlocks(bytes, speech), kBlockBytes * kBlockSlots);
  // The clock has not moved, so the call did not wait for any block to play.
  EXPECT_EQ(rig.clock.nowMs(), 0);
  EXPECT_EQ(rig.player.inFlight(), kBlockSlots);
  EXPECT_EQ(rig.player.queueWholeBlocks(bytes, speech), 0u);
  const WaveFormat recording{11025, 8, 1};
  // Refused without closing the stream, since the speech blocks are still in flight.
  EXPECT_EQ(rig.player.queueWholeBlocks(bytes, recording), 0u);
  EXPECT_EQ(rig.recording.opens.size(), 1u);
  rig.player.waitWhilePlaying();
  // The slots are free now, but 100 bytes are less than one whole block.
  EXPECT_EQ(rig.player.queueWholeBlocks(std::span(bytes).first(100), speech), 0u);
  // Nothing is in flight any more, so the other format may reopen the device within the call.
  EXPECT_EQ(rig.player.queueWholeBlocks(bytes, recording), kBlockBytes * kBlockSlots);
  EXPECT_EQ(rig.recording.opens.back(), recording);
  EXPECT_EQ(rig.recording.blocks.back().queuedAtMs, rig.clock.nowMs()) << "no wait";
}

}  // namespace
}  // namespace celunova
