// SPDX-License-Identifier: GPL-3.0-or-later
// A letter voice that cannot open ends the program after its message, said
// by the voice of last resort (or the tone), written on the screen and on
// stderr, and an Enter; the status is 1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "speech/speech.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

class BrokenVoice final : public LetterRunVoice {
 public:
  int open() override { return 2; }
  void close() override {}
  void setTiming(int, int, int) override {}
  std::string databaseName() const override { return "DIFONES2"; }
  std::string unreadable() const override { return "/som/difones/regras.rgr"; }
  void speakLetters(std::string_view) override {}
};

struct Files {
  std::string screen, transcript;
};

void startWithBrokenVoice(const Files& files, bool fallbackSpeaks) {
  const std::string ini = testing::tempPath("start.ini");
  std::ofstream(ini) << "[TRADUTOR]\n";
  Settings settings(settingsLocationForFile(ini));
  VirtualClock clock;
  testing::TimedKeysBackend backend(clock);
  backend.keyAt(5000, 13);
  Transcript transcript;
  if (!transcript.open(files.transcript)) std::abort();
  Console console(settings, backend, clock, transcript);
  console.setScreenOutPath(files.screen);
  testing::SpeechKit kit(console, transcript);
  kit.fallback.mute = !fallbackSpeaks;
  BrokenVoice voice;
  Speech speech(settings, console, transcript,
                SpeechServices{kit.player, voice, kit.power, kit.launcher, kit.fallback});
  speech.initSpeech(0, "");
}

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return lines;
}

TEST(InitSpeechDeathTest, AVoiceThatCannotOpenIsToldAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string said =
      "Erro de inicializa\xC3\xA7\xC3\xA3o: 2. Banco de dados de voz: DIFONES2. "
      "N\xC3\xA3o consegui ler: /som/difones/regras.rgr";
  const struct {
    bool fallbackSpeaks;
    std::string heard;  // the transcript line
  } kCases[] = {{true, "voice " + said}, {false, "tone"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heard);
    // Files, not memory: the death test runs this body again in a child.
    const Files files{::testing::TempDir() + "celunova_speech_start_screen.txt",
                      ::testing::TempDir() + "celunova_speech_start_transcript.txt"};
    EXPECT_EXIT(startWithBrokenVoice(files, c.fallbackSpeaks), ::testing::ExitedWithCode(1),
                "celunova: Erro de inicializa.*: 2\ncelunova: Banco de dados de voz: DIFONES2\n"
                "celunova: N.*o consegui ler: /som/difones/regras.rgr\n");
    const std::vector<std::string> screen = linesOf(files.screen);
    ASSERT_GE(screen.size(), 4u);
    EXPECT_EQ(screen[1], "Erro de inicializa\xC3\xA7\xC3\xA3o: 2");
    EXPECT_EQ(screen[2], "Banco de dados de voz: DIFONES2");
    EXPECT_EQ(screen[3], "N\xC3\xA3o consegui ler: /som/difones/regras.rgr");
    EXPECT_EQ(linesOf(files.transcript), std::vector<std::string>{c.heard});
  }
}

}  // namespace
}  // namespace celunova
