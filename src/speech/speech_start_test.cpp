// SPDX-License-Identifier: GPL-3.0-or-later
// A letter voice that cannot open ends the program after its two-line message
// and an Enter.
#include <gtest/gtest.h>

#include <fstream>

#include "console/program_end.h"
#include "speech/speech.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

class BrokenVoice final : public LetterRunVoice {
 public:
  int open() override { return 2; }
  void close() override { ++closes; }
  void setTiming(int, int, int) override {}
  std::string databaseName() const override { return "DIFONES2"; }
  void speakLetters(std::string_view) override {}
  int closes = 0;
};

void startWithBrokenVoice(const std::string& screenOut) {
  const std::string ini = testing::tempPath("start.ini");
  std::ofstream(ini) << "[TRADUTOR]\n";
  Settings settings(settingsLocationForFile(ini));
  VirtualClock clock;
  testing::TimedKeysBackend backend(clock);
  backend.keyAt(5000, 13);
  Transcript transcript;
  Console console(settings, backend, clock, transcript);
  console.setScreenOutPath(screenOut);
  testing::SpeechKit kit(console, transcript);
  BrokenVoice voice;
  Speech speech(settings, console, transcript,
                SpeechServices{kit.player, voice, kit.power, kit.launcher});
  speech.initSpeech(0, "");
}

TEST(InitSpeech, AVoiceThatCannotOpenEndsTheProgram) {
  const std::string screenOut = testing::tempPath("speech_start_screen.txt");
  EXPECT_THROW(startWithBrokenVoice(screenOut), ProgramEnd);
  std::ifstream in(screenOut);
  std::string cursor, first, second;
  std::getline(in, cursor);
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first.substr(0, first.find_last_not_of(' ') + 1),
            "Erro de inicializa\xC3\xA7\xC3\xA3o: 2");
  EXPECT_EQ(second.substr(0, second.find_last_not_of(' ') + 1), "Banco de dados de voz: DIFONES2");
}

}  // namespace
}  // namespace celunova
