// SPDX-License-Identifier: GPL-3.0-or-later
// The Iriel engine over the real pieces around it: its samples in their own
// format whatever played before, and the user's mbrola program (the tests'
// stand-in, tests/fake_mbrola) missing or stopping to answer.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/mbrola_process.h"
#include "platform/player_voice_samples.h"
#include "sound/wave_format.h"
#include "text/cp1252.h"
#include "tts/iriel_test_support.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;
using tts::testing::EngineFolder;

// Runs the Iriel voice with a real player, settings and mbrola process around it, and checks what
// reaches the recording device and the transcript. Each test builds a Rig, whose arguments choose
// the mbrola program and, if wanted, a fake voice file with scripted faults. The tests then open
// the voice, speak, and compare the recorded blocks or the transcript lines. These timings keep
// the waits for a silent program short enough for a test.
constexpr MbrolaTiming kQuick{5000, 1000, 30};

struct Rig {
  // Without a fake voice the settings start empty; otherwise they name the file that voiceFile()
  // has just written.
  explicit Rig(const std::string& program, const std::string& fakeVoice = "")
      : sound(fakeVoice.empty() ? "" : "[IRIELTTS]\nMBROLA_DB=" + voiceFile(fakeVoice) + "\n"),
        process(program, kQuick) {}

  // The path is the same on each call, so a later call overwrites the faults of an earlier one.
  std::string voiceFile(const std::string& faults) {
    const std::string path = (engine.path / "fake-br4").string();
    fs::create_directories(engine.path);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before another process may read it.
    std::ofstream(path) << "fake mbrola voice\n" << faults;
    return path;
  }

  // Has to stay ahead of sound: the constructor calls voiceFile() while building sound, and that
  // uses this folder's path.
  EngineFolder engine;
  testing::SoundRig sound;
  PsolaSynthesizer own;
  MbrolaProcess process;
  PlayerVoiceSamples samples{sound.player};
  // Last, because it is put together from all the members above.
  tts::IrielVoice voice{tts::IrielParts{sound.settings, sound.console, sound.player, samples,
                                        sound.transcript, own, process},
                        engine.places()};
};

TEST(IrielVoiceOnThePlatform, SpeaksInItsOwnFormatAfterARecording) {
  Rig rig("mbrola-not-installed");
  // Silence in a format unlike the voice's, so that a format left over from the recording would
  // show below.
  const std::vector<uint8_t> tone = makeWaveImage(std::vector<uint8_t>(2000, 128), {11025, 8, 1});
  rig.sound.player.playWaveImage(tone);
  rig.sound.player.waitWhilePlaying();
  ASSERT_EQ(rig.voice.open({}), VoiceTrouble::None);
  rig.sound.recording.blocks.clear();
  rig.sound.lines();
  ASSERT_TRUE(rig.voice.speak("Vamos para casa."));
  // The duration announced in the transcript is the measure for the sound that arrives.
  const double ms = tts::testing::phonesMs(rig.sound.lines().at(0));
  rig.sound.player.waitWhilePlaying();
  size_t bytes = 0;
  for (const auto& block : rig.sound.recording.blocks) {
    EXPECT_EQ(block.format, (WaveFormat{16000, 16, 1}));
    bytes += block.bytes.size();
  }
  // 16000 samples a second of 2 bytes are 32 bytes per millisecond, so 32000 bytes count as 1000
  // ms.
  EXPECT_NEAR(bytes / 32.0, ms, 2) << "the whole utterance";
}

TEST(IrielVoiceOnThePlatform, OurOwnVoiceSpeaksWhenTheProgramIsMissing) {
  Rig rig("mbrola-not-installed", "");
  // The voice file exists and is configured, so the missing program is the one reason left for
  // falling back.
  rig.sound.settings.writeSetting("IRIELTTS", "MBROLA_DB", rig.voiceFile(""));
  rig.sound.lines();
  ASSERT_EQ(rig.voice.open({}), VoiceTrouble::None);
  EXPECT_FALSE(rig.voice.speaksThroughProgram());
  const std::vector<std::string> lines = rig.sound.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "mbrola own br4");
  // Calling voiceFile() again yields the same path, which the message must contain.
  EXPECT_EQ(lines[1], "iriel O programa mbrola não conseguiu falar com a voz " + rig.voiceFile("") +
                          ". Continuo com a voz própria do Iriel.");
}

TEST(IrielVoiceOnThePlatform, AProgramThatStopsAnsweringNeverHangsTheVoice) {
  Rig rig(CELUNOVA_FAKE_MBROLA, "hang after 12\n");
  ASSERT_EQ(rig.voice.open({}), VoiceTrouble::None);
  // Without this check the test could pass with a voice that never used the program.
  ASSERT_TRUE(rig.voice.speaksThroughProgram());
  // Real time, because the voice waits for a real process here and the virtual clock would not
  // show a hang.
  const auto start = std::chrono::steady_clock::now();
  // Each text hangs the program once more: restarted after the first, our own voice after the
  // second.
  EXPECT_TRUE(rig.voice.speak("Vamos para casa, depressa."));
  EXPECT_TRUE(rig.voice.speak("Vamos para casa, depressa."));
  EXPECT_FALSE(rig.voice.speaksThroughProgram());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Allows one silent wait and one start for each of the two hangs.
  EXPECT_LT(seconds, 2 * (kQuick.silentMs + kQuick.startMs) / 1000.0);
  rig.sound.lines();
  EXPECT_TRUE(rig.voice.speak("Vamos para casa."));
  // A line of phones shows that the text was still spoken after the program was given up.
  EXPECT_TRUE(rig.sound.lines()[0].starts_with("phones ")) << "our voice goes on";
}

}  // namespace
}  // namespace celunova
