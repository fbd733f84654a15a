// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng as the SAPI 4 family: real synthesis through the sound player
// (virtual time, a recording device), a key that cuts it short, and the
// output-file form.
#include "platform/espeak_voice.h"

#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "sound/sound_test_support.h"
#include "sound/wave_format.h"

namespace celunova {
namespace {

using testing::SoundRig;

// Seconds of sound the device received.
double secondsQueued(const testing::RecordingDevice& device) {
  // Each block counts with its own format: 44100 bytes at 22050 Hz, 16-bit mono, are 44100 /
  // (22050 * 2) = 1 second.
  double seconds = 0;
  for (const auto& block : device.blocks)
    seconds += static_cast<double>(block.bytes.size()) /
               (block.format.rate * block.format.bytesPerFrame());
  return seconds;
}

// The voice keeps references to the console and player inside sound, so sound has to be declared
// first.
struct EspeakRig {
  SoundRig sound;
  EspeakVoice voice{sound.console, sound.player};
  double speak(const char* text, const VoiceRequest& request = {}) {
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
    // function returns one.
    EXPECT_EQ(voice.open(request), VoiceTrouble::None);
    // Drops the blocks of earlier sounds, so that the result measures this text alone.
    sound.recording.blocks.clear();
    EXPECT_TRUE(voice.speak(text));
    sound.player.waitWhilePlaying();
    return secondsQueued(sound.recording);
  }
};

TEST(EspeakVoice, ListsBrazilianPortugueseFirstAndNoMbrolaVoices) {
  EspeakRig rig;
  const std::vector<VoiceEntry> voices = rig.voice.voices();
  // Stops the test here if the list is too short for the two indexes read below.
  ASSERT_GE(voices.size(), 2u);
  EXPECT_EQ(voices[0].language, "pt-br");
  EXPECT_EQ(voices[0].id, "roa/pt-BR");
  EXPECT_EQ(voices[1].language, "pt");
  for (const VoiceEntry& v : voices)
    EXPECT_FALSE(v.id.starts_with("mb/")) << v.id;
}

TEST(EspeakVoice, VoiceZeroAndNumbersPastTheEndTakeTheFirstVoice) {
  EspeakRig rig;
  // The number of installed voices varies, so the case just past the end is computed from it.
  const int count = static_cast<int>(rig.voice.voices().size());
  const struct {
    int number;
    const char* identifier;
  } cases[] = {{0, "roa/pt-BR"}, {1, "roa/pt-BR"}, {2, "roa/pt"}, {count + 1, "roa/pt-BR"}};
  for (const auto& c : cases) {
    ASSERT_EQ(rig.voice.open({c.number, 0, 0, ""}), VoiceTrouble::None);
    // open() has already selected the voice in the engine, so the engine itself can be asked which
    // one it took.
    EXPECT_STREQ(espeak_GetCurrentVoice()->identifier, c.identifier) << c.number;
  }
}

TEST(EspeakVoice, SpeaksThroughThePlayerAtOnceAndForAPlausibleTime) {
  EspeakRig rig;
  const double seconds = rig.speak("Ol\xE1 mundo, esta \xE9 a planilha falada.");
  // The bounds are wide on purpose: they catch missing or runaway sound, not small changes in the
  // voice.
  EXPECT_GT(seconds, 1.5);
  EXPECT_LT(seconds, 5.0);
  ASSERT_FALSE(rig.sound.recording.blocks.empty());
  // Time is virtual, so 0 means that the first block was queued before anything waited.
  EXPECT_EQ(rig.sound.recording.blocks.front().queuedAtMs, 0);
  EXPECT_EQ(rig.sound.recording.blocks.front().format, (WaveFormat{22050, 16, 1}));
  // A lone digit is said as a number, not left out.
  EXPECT_GT(rig.speak("7"), 0.2);
}

TEST(EspeakVoice, TheRateSettingChangesTheSpeed) {
  EspeakRig rig;
  const char* text = "Quarenta e duas c\xE9lulas somadas na coluna B.";
  // The same text is spoken at three rates, so only the ratios matter: if normal takes 2 seconds,
  // slow must exceed 3.2 and fast stay under 1.2.
  const double slow = rig.speak(text, {1, -10, 0, ""});
  const double normal = rig.speak(text, {1, 0, 0, ""});
  const double fast = rig.speak(text, {1, 10, 0, ""});
  EXPECT_GT(slow, normal * 1.6);
  EXPECT_LT(fast, normal * 0.6);
}

TEST(EspeakVoice, AKeyCutsItShort) {
  EspeakRig rig;
  ASSERT_EQ(rig.voice.open({}), VoiceTrouble::None);
  // The key comes 400 ms into the virtual time, after speak() has made its own check for a waiting
  // key, so it has to be noticed while sound is being queued.
  rig.sound.backend.keyAt(400, 'x');
  std::string sentence;
  // Long enough that the text is still being queued when the key arrives.
  for (int i = 0; i < 20; ++i)
    sentence += "Esta frase longa continua por muitos segundos. ";
  // Being cut short by a key is not a failure.
  ASSERT_TRUE(rig.voice.speak(sentence));
  // The player waited for free blocks and saw the key: nothing goes on after it.
  EXPECT_LT(rig.sound.clock.nowMs(), 420);
  EXPECT_FALSE(rig.voice.isSpeaking(0));
  // The device must have been told to discard what it held, or the queued sound would go on after
  // the key.
  EXPECT_GE(rig.sound.recording.clears, 1);
  // The interruption leaves the key unread, so the program still receives it.
  EXPECT_EQ(rig.sound.console.readKey(), 'x');
}

// After an 8-bit recording the voice keeps its own 16 bits and rate (the
// device converts), and it streams while it is made.
TEST(EspeakVoice, SpeaksInItsOwnFormatAfterARecording) {
  EspeakRig rig;
  // In 8-bit wave data 128 is the midpoint, so this is silence: 2000 samples at 11025 Hz, about
  // 0.18 seconds.
  const std::vector<uint8_t> tone = makeWaveImage(std::vector<uint8_t>(2000, 128), {11025, 8, 1});
  rig.sound.player.playWaveImage(tone);
  rig.sound.player.waitWhilePlaying();
  EXPECT_GT(rig.speak("Ol\xE1 mundo, esta \xE9 uma frase longa o bastante para v\xE1rios blocos."),
            0.5);
  EXPECT_EQ(rig.sound.recording.opens.back(), (WaveFormat{22050, 16, 1}));
  // Several blocks show that the samples were passed on in pieces and not as one finished
  // utterance.
  ASSERT_GE(rig.sound.recording.blocks.size(), 3u);
  EXPECT_EQ(rig.sound.recording.blocks.back().format, (WaveFormat{22050, 16, 1}));
}

TEST(EspeakVoice, WritesAWaveFileInsteadOfSpeaking) {
  EspeakRig rig;
  const std::string path = testing::tempPath("espeak_out.wav");
  ASSERT_EQ(rig.voice.open({1, 0, 0, path}), VoiceTrouble::None);
  ASSERT_TRUE(rig.voice.speak("Ol\xE1 mundo"));
  // A second text in the same open file has to be appended, not replace the first.
  ASSERT_TRUE(rig.voice.speak("Segunda frase"));
  EXPECT_FALSE(rig.voice.isSpeaking(0));
  // The file is closed before it is read back, so that everything written is on disk.
  rig.voice.close();
  EXPECT_TRUE(rig.sound.recording.blocks.empty());
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  WaveData wave;
  ASSERT_TRUE(parseWave(bytes, wave));
  EXPECT_EQ(wave.format, (WaveFormat{22050, 16, 1}));
  // The length in the header must cover all bytes after it, which fails if the header was not
  // updated for the second text.
  EXPECT_EQ(wave.length, bytes.size() - kWaveHeaderSize);
  // Two bytes per sample at 22050 samples a second, so 44100 bytes make one second.
  const double seconds = static_cast<double>(wave.length) / (2 * 22050);
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 4.0);
}

}  // namespace
}  // namespace celunova
