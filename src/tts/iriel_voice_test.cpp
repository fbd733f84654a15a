// SPDX-License-Identifier: GPL-3.0-or-later
// The Iriel engine as a family: the phone text through the synthesizer to
// the sound player in chunks or into a wave file, the restart after a
// failure, the failure texts, the factors, a key that stops it.
#include "tts/iriel_voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "sound/wave_format.h"
#include "text/cp1252.h"
#include "tts/iriel_test_support.h"

namespace celunova::tts {
namespace {

using testing::IrielRig;
namespace fs = std::filesystem;

const char* const kSentence = "Vamos para casa.";

// Milliseconds of speech the written phone lines ask for.
double lineMs(const std::vector<std::string>& writes) {
  double ms = 0;
  for (const std::string& w : writes)
    ms += testing::phoneLineMs(std::string_view(w).substr(6));
  return ms;
}

TEST(IrielVoice, SpeaksTheWholePhoneTextThroughOurVoiceInChunks) {
  IrielRig rig;
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None) << cp1252ToUtf8(rig.voice->troubleDetail());
  EXPECT_EQ(rig.own.only("open").back(), "open " + (rig.engine.path / "mbrola/br4").string());
  rig.played();
  rig.own.calls.clear();
  ASSERT_TRUE(rig.voice->speak("Total das vendas de mar\xE7o na filial de Campinas, em reais"));
  const std::vector<std::string>& calls = rig.own.calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "reset");
  // The final pause is written last and flushed, so nothing of the end is lost.
  const std::vector<std::string> writes = rig.own.only("write");
  EXPECT_EQ(writes.back(), "write _ 32 50 147");
  const auto flush = std::find(calls.begin(), calls.end(), "flush");
  ASSERT_NE(flush, calls.end());
  EXPECT_EQ(*(flush - 1), writes.back());
  // Samples are read while later lines are still to be written.
  const auto firstRead = std::find_if(calls.begin(), calls.end(),
                                      [](const std::string& c) { return c.starts_with("read"); });
  EXPECT_LT(firstRead, flush - 1);
  EXPECT_GT(rig.samples.adds, 3);
  // Every phone's duration is heard: 16 samples a millisecond, 16 bits, mono.
  rig.sound.player.waitWhilePlaying();
  EXPECT_NEAR(static_cast<double>(rig.played()) / 2, lineMs(writes) * 16, 2);
  EXPECT_EQ(rig.sound.recording.opens.back(), (WaveFormat{16000, 16, 1}));
}

TEST(IrielVoice, BlanksSayNothingAndAShortSoundIsPadded) {
  IrielRig rig("", IrielRig::Voice::kScripted);
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None);
  rig.own.calls.clear();
  EXPECT_TRUE(rig.voice->speak("  \t "));
  EXPECT_TRUE(rig.own.calls.empty()) << "no synthesizer call at all";
  // 100 samples become 128 (256 bytes); none stay none.
  rig.own.samplesAtFlush = 100;
  EXPECT_TRUE(rig.voice->speak("a"));
  rig.sound.player.waitWhilePlaying();
  EXPECT_EQ(rig.played(), 256u);
  rig.own.samplesAtFlush = 0;
  EXPECT_TRUE(rig.voice->speak("a"));
  EXPECT_EQ(rig.played(), 0u);
}

TEST(IrielVoice, SpeedAndPitchSetTheFactors) {
  IrielRig rig;
  const struct {
    int speed, pitch;
    double duration, tone;
  } cases[] = {
      {0, 0, 0.8, 1.0},
      {3, 0, 0.6, 1.0},
      {-3, 0, 1.0, 1.0},
      {0, 10, 0.8, 21 / 11.0},
      // Far outside the scales they are held to its ends, and it still speaks.
      {-1000, 1000, 0.8 + 10 / 15.0, 21 / 11.0},
      {1000, -1000, 0.8 - 10 / 15.0, 1 / 11.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rig.voice->open({0, c.speed, c.pitch, ""}), VoiceTrouble::None);
    EXPECT_NEAR(rig.voice->factors().duration, c.duration, 1e-9) << c.speed;
    EXPECT_NEAR(rig.voice->factors().pitch, c.tone, 1e-9) << c.pitch;
    rig.played();
    rig.own.calls.clear();
    EXPECT_TRUE(rig.voice->speak(kSentence));
    rig.sound.player.waitWhilePlaying();
    EXPECT_NEAR(static_cast<double>(rig.played()) / 2, lineMs(rig.own.only("write")) * 16, 2)
        << c.speed << " " << c.pitch << ": every phone is heard";
  }
  // Also when the open fails.
  fs::remove(rig.engine.path / "mbrola" / "br4");
  EXPECT_NE(rig.voice->open({0, 3, 0, ""}), VoiceTrouble::None);
  EXPECT_NEAR(rig.voice->factors().duration, 0.6, 1e-9);
}

TEST(IrielVoice, WritesAWaveFileWhoseHeaderHoldsTheTrueSize) {
  IrielRig rig;
  const std::string path = celunova::testing::tempPath("iriel.wav");
  ASSERT_EQ(rig.voice->open({0, 0, 0, path}), VoiceTrouble::None);
  rig.played();
  EXPECT_TRUE(rig.voice->speak(kSentence));
  EXPECT_TRUE(rig.voice->speak("Vamos para casa?"));
  EXPECT_FALSE(rig.voice->isSpeaking(0));
  rig.voice->close();
  EXPECT_EQ(rig.played(), 0u) << "nothing is played";
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  WaveData wave;
  ASSERT_TRUE(parseWave(bytes, wave));
  EXPECT_EQ(wave.format, (WaveFormat{16000, 16, 1}));
  EXPECT_EQ(wave.length, bytes.size() - 44);
  EXPECT_NEAR(static_cast<double>(wave.length) / 2, lineMs(rig.own.only("write")) * 16, 4);
  fs::remove(path);
}

TEST(IrielVoice, EachFailureHasItsText) {
  const struct {
    const char* file;  // removed from the language folder
    const char* text;
  } cases[] = {
      {"portug.nrl", "Erro na base de dados de português"},
      {"portug.exc", "Erro na base de dados de português"},
      {"portug.abr", "Erro no arquivo de abreviaturas"},
      {"portug.pro", "Configuração da prosódia não foi achada. Erro no arquivo de prosódia"},
      {"portug.dfn", "Erro no arquivo de prosódia"},
  };
  for (const auto& c : cases) {
    IrielRig rig;
    const fs::path folder = rig.engine.path / "irieltts";
    fs::remove(folder);
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(testing::kBuiltLanguage)) {
      if (entry.path().filename() != c.file)
        fs::copy(entry.path(), folder / entry.path().filename());
    }
    EXPECT_EQ(rig.voice->open({}), VoiceTrouble::Unavailable) << c.file;
    EXPECT_EQ(cp1252ToUtf8(rig.voice->troubleDetail()), c.text);
    EXPECT_FALSE(rig.voice->speak(kSentence));
  }
  IrielRig rig;
  EXPECT_EQ(rig.voice->open({0, 0, 0, "/no/such/folder/out.wav"}), VoiceTrouble::Unavailable);
  EXPECT_EQ(cp1252ToUtf8(rig.voice->troubleDetail()), "Arquivo de saída não pode ser criado");
  EXPECT_EQ(rig.own.calls.back(), "close") << "nothing stays open";
}

TEST(IrielVoice, UnknownPhonesAndMissingDiphonesSoundAsSilence) {
  // Rules of our own where K reads as a phone the voice lacks ("q"), so
  // neither "q" nor any diphone with it is in the voice.
  IrielRig rig;
  const fs::path folder = rig.engine.path / "irieltts";
  fs::remove(folder);
  fs::create_directory(folder);
  for (const auto& entry : fs::directory_iterator(testing::kBuiltLanguage))
    fs::copy(entry.path(), folder / entry.path().filename());
  std::ifstream in(folder / "portug.nrl", std::ios::binary);
  const std::string rules{std::istreambuf_iterator<char>(in), {}};
  in.close();
  std::ofstream(folder / "portug.nrl", std::ios::binary | std::ios::trunc) << "(K)=\xA8q\r\n"
                                                                           << rules;
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None);
  rig.played();
  rig.own.calls.clear();
  EXPECT_TRUE(rig.voice->speak("kaka"));
  rig.sound.player.waitWhilePlaying();
  const std::vector<std::string> writes = rig.own.only("write");
  EXPECT_NE(std::find_if(writes.begin(), writes.end(),
                         [](const std::string& w) { return w.starts_with("write q "); }),
            writes.end());
  EXPECT_EQ(rig.psola.lastError(), MbrolaError::kNone);
  EXPECT_EQ(rig.own.only("open").size(), 0u) << "no restart";
  EXPECT_NEAR(static_cast<double>(rig.played()) / 2, lineMs(writes) * 16, 2);
}

TEST(IrielVoice, ARefusedLineIsLostAndABrokenSynthesizerRestarted) {
  IrielRig rig;
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None);
  rig.own.calls.clear();
  rig.own.failWrite = 3;
  rig.own.failure = MbrolaError::kBadLine;
  EXPECT_TRUE(rig.voice->speak(kSentence));
  EXPECT_TRUE(rig.own.only("open").empty()) << "a refused line leaves the synthesizer as it was";

  IrielRig broken;
  ASSERT_EQ(broken.voice->open({}), VoiceTrouble::None);
  broken.own.calls.clear();
  broken.own.failRead = 4;
  broken.own.failure = MbrolaError::kProcess;
  EXPECT_TRUE(broken.voice->speak(kSentence));
  const std::vector<std::string> opens = broken.own.only("open");
  ASSERT_EQ(opens.size(), 1u) << "restarted in place";
  const auto close = std::find(broken.own.calls.begin(), broken.own.calls.end(), "close");
  ASSERT_NE(close, broken.own.calls.end());
  EXPECT_EQ(*(close + 1), opens[0]);
  // The rest of the utterance still goes out, to its end.
  EXPECT_TRUE(broken.own.only("write").back().starts_with("write _ 32"));
  EXPECT_GT(broken.played(), 0u);
}

TEST(IrielVoice, GivesUpWhenNothingCanSpeakAnyMore) {
  IrielRig rig;
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None);
  rig.own.failRead = 2;
  rig.own.openResult = false;
  EXPECT_FALSE(rig.voice->speak(kSentence));
  EXPECT_EQ(rig.voice->trouble(), VoiceTrouble::Lost);
  EXPECT_EQ(cp1252ToUtf8(rig.voice->troubleDetail()),
            "A voz br4 do Iriel está ausente ou danificada");
  EXPECT_FALSE(rig.voice->speak(kSentence));
}

TEST(IrielVoice, AKeyStopsItAndTheSpeedSwitchesComeBack) {
  IrielRig rig;
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None);
  rig.sound.player.setFastPlayback(true);
  rig.sound.player.setCompressSpeech(true);
  rig.played();
  // Far more than the player holds at once: handing over waits, and the key
  // at 500 ms stops it there.
  rig.sound.backend.keyAt(500, ' ');
  EXPECT_TRUE(rig.voice->speak(
      "Esta c\xE9lula guarda um texto longo, para que a voz do sistema o leia do come\xE7o ao "
      "fim, sem pressa e sem parar no meio do caminho, e depois ainda mais um pouco."));
  EXPECT_TRUE(rig.sound.player.fastPlayback());
  EXPECT_TRUE(rig.sound.player.compressSpeech());
  EXPECT_FALSE(rig.voice->isSpeaking(0));
  EXPECT_LT(rig.sound.clock.nowMs(), 1000);
  // What reached the device was neither faster nor compressed: 16 bits at 16000 Hz.
  for (const auto& block : rig.sound.recording.blocks)
    EXPECT_EQ(block.format, (WaveFormat{16000, 16, 1}));
  // With the key still waiting nothing more is spoken.
  rig.played();
  EXPECT_TRUE(rig.voice->speak(kSentence));
  EXPECT_EQ(rig.played(), 0u);
}

TEST(IrielVoice, ListsItsVoiceAndWritesItsChoiceOfSynthesizer) {
  IrielRig rig("[IRIELTTS]\nMBROLA_DB=br1\n");
  const std::vector<VoiceEntry> voices = rig.voice->voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].name, "MBROLA br1");
  EXPECT_EQ(voices[0].language, "pt-BR");
  rig.sound.lines();
  ASSERT_EQ(rig.voice->open({}), VoiceTrouble::None);
  const std::vector<std::string> lines = rig.sound.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "mbrola own br4");
  EXPECT_EQ(lines[1],
            "iriel A voz MBROLA br1 não foi encontrada. Continuo com a voz própria do Iriel.");
  EXPECT_TRUE(lines[2].starts_with("phones ; | _ 50 | _ 32 50 210 | ;A | _ 50 | a ")) << lines[2];
}

}  // namespace
}  // namespace celunova::tts
