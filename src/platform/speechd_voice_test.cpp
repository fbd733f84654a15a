// SPDX-License-Identifier: GPL-3.0-or-later
// speech-dispatcher as the SAPI 5 family: the SSIP exchange against a fake
// server of the test's own (and its failure paths), then against a real
// private speech-dispatcher, started by the test and by the voice itself.
#include "platform/speechd_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ssip_test_support.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

using testing::EnvScope;
using testing::FakeSsipServer;
using Lines = std::vector<std::string>;

// The lines after the greeting, the voice list and the first voice's settings.
Lines after(const Lines& all, const std::string& first) {
  const auto at = std::find(all.begin(), all.end(), first);
  return at == all.end() ? Lines{} : Lines(at, all.end());
}

// Polls as the speech layer does until the voice is quiet or `ms` pass.
bool quietWithin(SpeechdVoice& voice, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (voice.isSpeaking(0)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct FakeRig {
  explicit FakeRig(FakeSsipServer::Script script = {}) : server(std::move(script)) {}
  FakeSsipServer server;
  EnvScope env{{"SPEECHD_ADDRESS", "unix_socket:" + server.socketPath()}};
  testing::FakeFamily files;
  SpeechdVoice voice{files};
};

TEST(SpeechdVoice, TheSsipExchange) {
  FakeRig rig;
  ASSERT_EQ(rig.voice.open({0, 0, 0, ""}), VoiceTrouble::None);
  const Lines opened = rig.server.received();
  EXPECT_TRUE(opened[0].starts_with("SET self CLIENT_NAME ")) << opened[0];
  EXPECT_TRUE(opened[0].ends_with(":celunova:main")) << opened[0];
  EXPECT_EQ(Lines(opened.begin() + 1, opened.end()),
            (Lines{"SET self NOTIFICATION all on", "LIST OUTPUT_MODULES",
                   "SET self OUTPUT_MODULE espeak-ng", "LIST SYNTHESIS_VOICES",
                   "SET self OUTPUT_MODULE espeak-ng", "SET self LANGUAGE pt-BR",
                   "SET self SYNTHESIS_VOICE Portuguese (Brazil)", "SET self RATE 0"}));
  // A line that starts with a dot cannot end the data early; control bytes go.
  ASSERT_TRUE(rig.voice.speak("Ol\xE1.\n.\n..fim\x07"));
  EXPECT_TRUE(quietWithin(rig.voice, 1000));
  EXPECT_EQ(after(rig.server.received(), "SPEAK"),
            (Lines{"SPEAK", "data Ol\xC3\xA1.", "data ..", "data ...fim ", "data ."}));
}

TEST(SpeechdVoice, SpeaksUntilItsEndEventAndStopsWithCancel) {
  FakeSsipServer::Script script;
  script.speech = FakeSsipServer::Speech::GoesOn;
  FakeRig rig(script);
  ASSERT_EQ(rig.voice.open({}), VoiceTrouble::None);
  ASSERT_TRUE(rig.voice.speak("Planilha"));
  EXPECT_FALSE(quietWithin(rig.voice, 50));
  // Its BEGIN came: nothing is waiting to be taken in.
  EXPECT_FALSE(rig.voice.isSpeaking(1));
  rig.voice.stop();
  EXPECT_FALSE(rig.voice.isSpeaking(0));
  const Lines said = rig.server.received();
  EXPECT_EQ(said.back(), "CANCEL self");
  // The next text goes out on the same connection.
  ASSERT_TRUE(rig.voice.speak("Outra"));
  EXPECT_EQ(rig.server.connections(), 1);
}

TEST(SpeechdVoice, VoiceNumbersCountPortugueseFirstAcrossModules) {
  FakeSsipServer::Script script;
  script.modules = {"dummy", "espeak-ng", "rhvoice"};
  script.voices["rhvoice"] = {"Leticia\tpt-BR\tnone"};
  struct Case {
    int voice, rate;
    const char* module;
    const char* name;
    const char* rateLine;
  } cases[] = {
      {1, 5, "espeak-ng", "Portuguese (Brazil)", "SET self RATE 50"},
      {3, -3, "rhvoice", "Leticia", "SET self RATE -30"},
      {4, 2, "espeak-ng", "Portuguese (Portugal)", "SET self RATE 20"},
      // 0 and numbers past the end: the first voice at the normal rate.
      {0, 5, "espeak-ng", "Portuguese (Brazil)", "SET self RATE 0"},
      {6, 5, "espeak-ng", "Portuguese (Brazil)", "SET self RATE 0"},
  };
  for (const Case& c : cases) {
    FakeRig rig(script);
    ASSERT_EQ(rig.voice.open({c.voice, c.rate, 0, ""}), VoiceTrouble::None);
    const Lines said = rig.server.received();
    const Lines settings(said.end() - 4, said.end());
    EXPECT_EQ(settings[0], std::string("SET self OUTPUT_MODULE ") + c.module) << c.voice;
    EXPECT_EQ(settings[2], std::string("SET self SYNTHESIS_VOICE ") + c.name) << c.voice;
    EXPECT_EQ(settings[3], c.rateLine) << c.voice;
  }
  FakeRig rig(script);
  const std::vector<VoiceEntry> voices = rig.voice.voices();
  ASSERT_EQ(voices.size(), 5u);
  EXPECT_EQ(voices[2].name, "Leticia");
  EXPECT_EQ(voices[2].id, "rhvoice\tLeticia");
}

TEST(SpeechdVoice, VoicesAreListedOnceForAsLongAsTheSameServerRuns) {
  const std::string folder = testing::privateFolder("listed");
  const std::string path = folder + "/speechd.sock";
  EnvScope env{{"SPEECHD_ADDRESS", "unix_socket:" + path}};
  const auto listings = [](FakeSsipServer& server) {
    const Lines said = server.received();
    return std::count(said.begin(), said.end(), "LIST SYNTHESIS_VOICES");
  };
  testing::FakeFamily files;
  SpeechdVoice voice(files);
  {
    FakeSsipServer server({}, path);
    // The menu opened twice, then the voice chosen in it.
    EXPECT_EQ(voice.voices().size(), 4u);
    const std::vector<VoiceEntry> again = voice.voices();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].variant, "Adam");
    EXPECT_EQ(again[0].variant, "");
    ASSERT_EQ(voice.open({2, 0, 0, ""}), VoiceTrouble::None);
    EXPECT_EQ(server.received().back(), "SET self RATE 0");
    EXPECT_EQ(listings(server), 1);
    voice.close();
  }
  // Started again on the same socket, a server may have other voices.
  FakeSsipServer::Script fewer;
  fewer.voices["espeak-ng"] = {"Portuguese (Brazil)\tpt-BR\tnone"};
  {
    FakeSsipServer server(fewer, path);
    EXPECT_EQ(voice.voices().size(), 1u);
    EXPECT_EQ(listings(server), 1);
  }
  std::filesystem::remove_all(folder);
}

TEST(SpeechdVoice, WhenItCannotOpen) {
  struct Case {
    const char* what;
    FakeSsipServer::Script script;
    VoiceTrouble trouble;
  } cases[] = {
      {"closes after the greeting", {.closesAfterHello = true}, VoiceTrouble::Lost},
      {"no module", {.modules = {}}, VoiceTrouble::NoModule},
      {"no Portuguese voice",
       {.voices = {{"espeak-ng", {"English\ten\tnone", "Tupi\tptx\tnone"}}}},
       VoiceTrouble::NoPortuguese},
  };
  for (const Case& c : cases) {
    FakeRig rig(c.script);
    EXPECT_EQ(rig.voice.open({}), c.trouble) << c.what;
    EXPECT_FALSE(rig.voice.speak("Ok")) << c.what;
  }
  const std::string nowhere = testing::privateFolder("nowhere");
  const struct {
    std::string address;
  } absent[] = {{"unix_socket:" + nowhere + "/none.sock"}, {"inet_socket:127.0.0.1:6560"}};
  for (const auto& a : absent) {
    // An address the user gave is never started by us.
    EnvScope env{{"SPEECHD_ADDRESS", a.address}, {"PATH", nowhere}};
    testing::FakeFamily files;
    SpeechdVoice voice(files);
    EXPECT_EQ(voice.open({}), VoiceTrouble::Unavailable) << a.address;
  }
  std::filesystem::remove_all(nowhere);
}

TEST(SpeechdVoice, AServerThatDiesWhileSpeakingIsReachedAgainAtTheNextText) {
  FakeSsipServer::Script script;
  script.speech = FakeSsipServer::Speech::DiesOnce;
  FakeRig rig(script);
  ASSERT_EQ(rig.voice.open({2, 0, 0, ""}), VoiceTrouble::None);
  ASSERT_TRUE(rig.voice.speak("Primeira"));
  EXPECT_TRUE(quietWithin(rig.voice, 1000));
  ASSERT_TRUE(rig.voice.speak("Segunda"));
  EXPECT_EQ(rig.server.connections(), 2);
  // The new connection has the chosen voice again before the text.
  const Lines again = after(rig.server.received(), "data Primeira");
  EXPECT_NE(
      std::find(again.begin(), again.end(), "SET self SYNTHESIS_VOICE Portuguese (Brazil)+Adam"),
      again.end());
  EXPECT_EQ(again.back(), "data .");
}

TEST(SpeechdVoice, AServerThatIsGoneForGoodGivesUp) {
  testing::FakeFamily files;
  SpeechdVoice voice(files);
  {
    FakeSsipServer server({});
    EnvScope env{{"SPEECHD_ADDRESS", "unix_socket:" + server.socketPath()}};
    ASSERT_EQ(voice.open({}), VoiceTrouble::None);
  }
  // The address it opened with is the one it tries again, never the default.
  EnvScope env{{"SPEECHD_ADDRESS", std::nullopt}, {"PATH", ""}};
  EXPECT_FALSE(voice.speak("Ol\xE1"));
  EXPECT_EQ(voice.trouble(), VoiceTrouble::Lost);
}

TEST(SpeechdVoice, AWaveFileIsRenderedByTheFileFamily) {
  FakeRig rig;
  ASSERT_EQ(rig.voice.open({3, 4, 7, "/tmp/fala.wav"}), VoiceTrouble::None);
  ASSERT_TRUE(rig.voice.speak("Ok"));
  rig.voice.close();
  EXPECT_EQ(rig.files.calls, (Lines{"open 1 4 0 /tmp/fala.wav", "speak Ok", "close"}));
  EXPECT_EQ(rig.server.connections(), 0);
}

// A real speech-dispatcher: the texts reach its module, its events end the
// speaking, CANCEL cuts it, and a restarted server is reached again.
TEST(SpeechdVoiceWithServer, SpeaksStopsAndReconnects) {
  testing::PrivateSpeechd server;
  ASSERT_TRUE(server.running());
  EnvScope env{{"SPEECHD_ADDRESS", server.address()}};
  testing::FakeFamily files;
  SpeechdVoice voice(files);
  const std::vector<VoiceEntry> voices = voice.voices();
  ASSERT_FALSE(voices.empty());
  EXPECT_EQ(voices[0].name, "Portuguese (Brazil)");
  ASSERT_EQ(voice.open({}), VoiceTrouble::None);

  ASSERT_TRUE(voice.speak("Ol\xE1, planilha."));
  EXPECT_TRUE(quietWithin(voice, 5000));
  EXPECT_NE(server.log().find("Queueing message |Ol\xC3\xA1, planilha.|"), std::string::npos);

  std::string longText;
  for (int i = 0; i < 50; ++i)
    longText += "Uma frase longa para ser cortada. ";
  ASSERT_TRUE(voice.speak(longText));
  voice.stop();
  EXPECT_FALSE(voice.isSpeaking(0));
  EXPECT_NE(server.log().find("CANCEL self"), std::string::npos);

  server.stop();
  server.start();
  ASSERT_TRUE(server.running());
  ASSERT_TRUE(voice.speak("De volta"));
  EXPECT_TRUE(quietWithin(voice, 5000));
  EXPECT_NE(server.log().find("Queueing message |De volta|"), std::string::npos);
}

// No address given and no server running: the voice starts the user's
// speech-dispatcher on the default socket, as the desktop does. The user here
// is a private folder with a silent configuration.
TEST(SpeechdVoiceWithServer, StartsTheServerOnTheDefaultSocket) {
  const std::string home = testing::privateFolder("home");
  testing::writeSpeechdConfig(home + "/config/speech-dispatcher", home + "/log");
  std::filesystem::create_directories(home + "/run");
  std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);
  EnvScope env{{"SPEECHD_ADDRESS", std::nullopt},
               {"XDG_RUNTIME_DIR", home + "/run"},
               {"XDG_CONFIG_HOME", home + "/config"},
               {"XDG_CACHE_HOME", home + "/cache"},
               {"HOME", home}};
  testing::FakeFamily files;
  {
    SpeechdVoice voice(files);
    EXPECT_EQ(voice.open({}), VoiceTrouble::None);
    EXPECT_TRUE(voice.speak("Ok"));
    EXPECT_TRUE(quietWithin(voice, 5000));
  }
  const std::string pidFile = home + "/run/speech-dispatcher/pid/speech-dispatcher.pid";
  EXPECT_TRUE(std::filesystem::exists(pidFile)) << pidFile;
  // The server and its modules name the private folder on their command lines.
  EXPECT_FALSE(testing::processesNaming(home).empty()) << "no server running";
  EXPECT_TRUE(testing::endProcessesNaming(home, std::chrono::seconds(3)))
      << "a server or module outlived SIGKILL";
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace celunova
