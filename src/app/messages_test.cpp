// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/messages_table.h"
#include "console/console.h"
#include "console/test_console_backend.h"
#include "settings/settings.h"
#include "speech/speech.h"
#include "speech/speech_test_support.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;

// Checks the message table itself and then the four ways of giving a message. The display tests
// run a real Console over a test backend and a virtual clock, so they can compare rows, colours
// and cursor place. Speech goes to a transcript file that said() reads back, which lets a test
// compare the exact order of what was heard.
TEST(MessageTable, TextsAndUnknownKeys) {
  EXPECT_EQ(messageText("PLOK"), "Ok");
  EXPECT_EQ(messageText("PLLIMPA"), "C\xE9lula limpa");
  EXPECT_EQ(messageText("PLINIC"), "PLANILHA ELETR\xD4NICA ZEL - VERS\xC3O ");
  EXPECT_EQ(messageText("PLFMAT03"), "\\  Raiz quadrada");
  EXPECT_EQ(messageText("PLDESIS"), messageText("PLDESIST"));
  EXPECT_EQ(messageText("PLXYZ"), "--> Mensagem inv\xE1lida: PLXYZ");
  // Keys are case-sensitive: the lower-case form of an existing key is unknown.
  EXPECT_EQ(messageText("plok"), "--> Mensagem inv\xE1lida: plok");
  EXPECT_EQ(messageText("PLNAOCAB"), "Bloco n\xE3o cabe na planilha");
}

TEST(MessageTable, EveryKeyIsWellFormedAndEveryTextIsCp1252) {
  std::set<std::string> keys;
  for (const MessageEntry& e : kMessageTable) {
    const std::string key = e.key;
    EXPECT_EQ(key.substr(0, 2), "PL") << key;
    // messageText returns the first row with a key, so the text of a repeated one could not be
    // reached.
    EXPECT_TRUE(keys.insert(key).second) << "repeated " << key;
    // The trip to cp1252 and back must return the same text; a character that cp1252 lacks would
    // be lost on the way.
    EXPECT_EQ(cp1252ToUtf8(utf8ToCp1252(e.text)), e.text) << key;
  }
}

// Members are built in the order they are declared, so folder_ must stay ahead of settings, which
// takes its path, and settings, console and transcript ahead of speech.
class MessagesTest : public ::testing::Test {
 protected:
  MessagesTest() {
    // Members exist before this body runs, so the ini file is written after settings was
    // constructed with its path. Only then is the transcript opened and speech started on the
    // "som" folder.
    fs::create_directories(folder_ / "som");
    std::ofstream(folder_ / "Audira.ini", std::ios::binary)
        << "[TRADUTOR]\nDIRLETRAS=" << (folder_ / "letras").string() << "\n";
    transcript.open((folder_ / "transcript.txt").string());
    speech.initSpeech(0, (folder_ / "som").string());
  }
  ~MessagesTest() override { fs::remove_all(folder_); }

  std::string said() {
    // The file is read through a second stream, so buffered lines must reach it first.
    transcript.flush();
    std::ifstream in(folder_ / "transcript.txt");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Tests count rows from 1 as gotoXY does, while rowText counts from 0.
  std::string row(int r) const { return std::string(console.screen().rowText(r - 1)); }

  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path folder_ = fs::temp_directory_path() / ("celunova-msg-" + std::to_string(::getpid()));
  Settings settings{{(folder_ / "Audira.ini").string(), "", "/p", "/s"}};
  TestConsoleBackend backend;
  VirtualClock clock;
  Transcript transcript;
  Console console{settings, backend, clock, transcript};
  testing::SpeechKit speechKit{console, transcript};
  Speech speech{settings, console, transcript, speechKit.services()};
  Messages messages{console, speech};
};

TEST_F(MessagesTest, StatusMessageIsCentredInYellowOnRow25) {
  console.gotoXY(10, 10);
  messages.statusMessage("PLOK");
  EXPECT_EQ(row(25), std::string(39, ' ') + "Ok" + std::string(39, ' '));
  // The low four bits of an attribute are the text colour. With 39 blanks before it, "Ok" starts
  // at column 40.
  EXPECT_EQ(console.screenAttrAt(40, 25) & 15, 14);
  EXPECT_EQ(console.textAttribute() & 15, 15);
  EXPECT_EQ(console.whereX(), 1);
  EXPECT_EQ(console.whereY(), 2);
  EXPECT_EQ(said(), "speak Ok\ndiphone Ok \n");
}

TEST_F(MessagesTest, StatusMessageWithoutKeyOnlyClearsRow25) {
  console.gotoXY(1, 24);
  console.writeText("keep");
  console.gotoXY(1, 25);
  console.writeText("old");
  messages.statusMessage();
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_EQ(row(24).substr(0, 4), "keep");
  EXPECT_EQ(said(), "");
}

TEST_F(MessagesTest, PromptMessageClearsRowsTwoAndThree) {
  console.gotoXY(1, 3);
  console.writeText("edit line");
  messages.promptMessage("PLQUALCE");
  EXPECT_EQ(row(2).substr(0, 13), "Qual c\xE9lula? ");
  EXPECT_EQ(row(3), std::string(80, ' '));
  EXPECT_EQ(console.screenAttrAt(1, 2) >> 4, 1);
  EXPECT_EQ(console.textAttribute() >> 4, 0);
  // The prompt has 13 characters, its final blank included, so the cursor rests at column 14.
  EXPECT_EQ(console.whereX(), 14);
  EXPECT_EQ(console.whereY(), 2);
}

TEST_F(MessagesTest, ARecordingReplacesTheSpokenText) {
  // Four bytes are enough for the test: the transcript shows which file was chosen, and "PLOK",
  // with no file, falls back to spoken text.
  std::ofstream(folder_ / "som" / "PLLIMPA.wav") << "RIFF";
  messages.showMessage("PLLIMPA");
  messages.sayMessage("PLOK");
  EXPECT_EQ(row(1).substr(0, 12), "C\xE9lula limpa");
  EXPECT_EQ(said(), "wav PLLIMPA.wav\nspeak Ok\ndiphone Ok \n");
}

}  // namespace
}  // namespace celunova
