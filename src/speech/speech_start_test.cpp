// SPDX-License-Identifier: GPL-3.0-or-later
// A letter voice that cannot open ends the program after its message, said
// by the voice of last resort (or the tone), written on the screen and, for
// main to write on stderr, in the console's exit report, and an Enter; the
// status is 1.
#include <gtest/gtest.h>

#include <fstream>

#include "console/program_end.h"
#include "speech/speech.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

// Starts speech with a letter voice whose open fails, and checks what the user hears, sees and
// finds in the exit report. BrokenVoice supplies the error number, database name and file path
// that the message is built from. The test runs once with a fallback voice that speaks and once
// with a mute one, then reads the transcript and the screen back from disk through linesOf.
class BrokenVoice final : public LetterRunVoice {
 public:
  int open() override { return 2; }
  void close() override {}
  void setTiming(int, int, int) override {}
  std::string databaseName() const override { return "DIFONES2"; }
  std::string unreadable() const override { return "/som/difones/regras.rgr"; }
  void speakLetters(std::string_view) override {}
};

// Trailing spaces are cut so that padded screen rows compare equal to plain text. In a blank row
// find_last_not_of gives npos, which plus 1 wraps to 0, so the row becomes an empty string.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return lines;
}

TEST(InitSpeech, AVoiceThatCannotOpenIsToldAndEndsTheProgram) {
  // The exit report is compared in cp1252 (\xE7 for ç), while the transcript and the screen file
  // hold UTF-8 (\xC3\xA7).
  const std::vector<std::string> report = {"Erro de inicializa\xE7\xE3o: 2",
                                           "Banco de dados de voz: DIFONES2",
                                           "N\xE3o consegui ler: /som/difones/regras.rgr"};
  const std::string said =
      "Erro de inicializa\xC3\xA7\xC3\xA3o: 2. Banco de dados de voz: DIFONES2. "
      "N\xC3\xA3o consegui ler: /som/difones/regras.rgr";
  const struct {
    bool fallbackSpeaks;
    std::string heard;  // the transcript line
  } kCases[] = {{true, "voice " + said}, {false, "tone"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heard);
    const std::string ini = testing::tempPath("start.ini");
    const std::string screenOut = testing::tempPath("speech_start_screen.txt");
    const std::string heard = testing::tempPath("speech_start_transcript.txt");
    std::ofstream(ini) << "[TRADUTOR]\n";
    Settings settings(settingsLocationForFile(ini));
    VirtualClock clock;
    testing::TimedKeysBackend backend(clock);
    // The Enter (code 13) that the ending waits for, due at 5000 ms of virtual time.
    backend.keyAt(5000, 13);
    Transcript transcript;
    ASSERT_TRUE(transcript.open(heard));
    Console console(settings, backend, clock, transcript);
    console.setScreenOutPath(screenOut);
    testing::SpeechKit kit(console, transcript);
    kit.fallback.mute = !c.fallbackSpeaks;
    BrokenVoice voice;
    Speech speech(settings, console, transcript,
                  SpeechServices{kit.player, voice, kit.power, kit.launcher, kit.fallback});
    EXPECT_THROW(speech.initSpeech(0, ""), ProgramEnd);
    EXPECT_EQ(console.exitStatus(), 1);
    EXPECT_EQ(console.exitReport(), report);
    // The transcript is still open here, so its lines must reach the disk before linesOf reads
    // them.
    transcript.flush();
    EXPECT_EQ(linesOf(heard), std::vector<std::string>{c.heard});
    const std::vector<std::string> screen = linesOf(screenOut);
    // An ASSERT, because the indexing below would run past the end of a shorter screen.
    ASSERT_GE(screen.size(), 4u);
    EXPECT_EQ(screen[1], "Erro de inicializa\xC3\xA7\xC3\xA3o: 2");
    EXPECT_EQ(screen[2], "Banco de dados de voz: DIFONES2");
    EXPECT_EQ(screen[3], "N\xC3\xA3o consegui ler: /som/difones/regras.rgr");
  }
}

}  // namespace
}  // namespace celunova
