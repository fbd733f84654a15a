// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/diphone_letter_voice.h"

#include <gtest/gtest.h>

#include "speech/speech_test_support.h"

namespace celunova {
namespace {

using testing::RecordingDevice;
using testing::TimedKeysBackend;

// The built voice behind a console on a virtual clock and a recording device.
struct VoiceRig {
  // The comma expression writes the ini file before Settings is built from its path. Members are
  // built in the order they are declared, not in the order of this list, so the two paths have to
  // stay declared ahead of settings, and clock, backend and transcript ahead of console, which
  // takes all three.
  VoiceRig()
      : settingsPath(testing::tempPath("diphone.ini")),
        transcriptPath(testing::tempPath("diphone-transcript.txt")),
        settings((write(settingsPath), settingsLocationForFile(settingsPath))),
        backend(clock),
        console(settings, backend, clock, transcript, DateTime{2026, 3, 1, 0, 13, 20, 0, 0}),
        device(clock),
        player(console, device, transcript),
        voice(settings, console, player, transcript) {
    transcript.open(transcriptPath);
  }
  static void write(const std::string& path) {
    std::ofstream(path, std::ios::trunc)
        << "[TRADUTOR]\ndirLetras=" << testing::soundSetForTests()
        << "/letras\nDIRDIFONES=" << testing::soundSetForTests() << "/difones\n";
  }
  // Sums the bytes over the device's blocks; the tests use it as the measure of how long the voice
  // spoke.
  size_t played() const {
    size_t n = 0;
    for (const auto& block : device.blocks)
      n += block.bytes.size();
    return n;
  }
  // The flush comes first because the file is read back through a stream of its own, which cannot
  // see lines still held in a buffer.
  std::string transcriptText() {
    transcript.flush();
    std::ifstream in(transcriptPath);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string settingsPath, transcriptPath;
  Settings settings;
  VirtualClock clock;
  TimedKeysBackend backend;
  Transcript transcript;
  Console console;
  RecordingDevice device;
  SoundPlayer player;
  DiphoneLetterVoice voice;
};

TEST(DiphoneLetterVoiceTest, SpeaksARunThroughTheSoundPlayer) {
  VoiceRig rig;
  ASSERT_EQ(rig.voice.open(), 0);
  rig.voice.setTiming(400, 0, 100);
  rig.voice.speakLetters("casa");
  // At 11025 bytes a second, 2000 bytes are about 0.18 s of sound, enough to tell speech from an
  // empty wave.
  EXPECT_GT(rig.played(), 2000u);
  ASSERT_FALSE(rig.device.opens.empty());
  EXPECT_EQ(rig.device.opens.back(), (WaveFormat{11025, 8, 1}));
  EXPECT_FALSE(rig.player.soundIsPlaying());  // waited for
  EXPECT_EQ(rig.transcriptText(), "diphone [ k/A/ z/a^]\n");
}

TEST(DiphoneLetterVoiceTest, APendingKeyStopsALongRun) {
  VoiceRig rig;
  ASSERT_EQ(rig.voice.open(), 0);
  std::string text;
  // Forty times nine characters make 360, below the 999 that one run may hold, so the first rig
  // speaks the text uncut.
  for (int k = 0; k < 40; ++k)
    text += "planilha ";
  rig.voice.speakLetters(text);
  const size_t whole = rig.played();
  VoiceRig pressed;
  ASSERT_EQ(pressed.voice.open(), 0);
  // The key is timed on the rig's own clock, so it arrives while the run is playing and not before
  // it starts.
  pressed.backend.keyAt(100, 'x');
  pressed.voice.speakLetters(text);
  EXPECT_LT(pressed.played(), whole / 2);
}

TEST(DiphoneLetterVoiceTest, MissingDatabaseGivesItsCode) {
  VoiceRig rig;
  // The rig's Settings already exists when the file is rewritten, so the expected 1 depends on
  // open() seeing the new contents.
  std::ofstream(rig.settingsPath, std::ios::trunc)
      << "[TRADUTOR]\ndirLetras=" << testing::soundSetForTests() << "\nDIRDIFONES=/nonexistent\n";
  EXPECT_EQ(rig.voice.open(), 1);
  EXPECT_EQ(rig.voice.databaseName(), "DIFONES2");
}

}  // namespace
}  // namespace celunova
