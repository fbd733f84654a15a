// SPDX-License-Identifier: GPL-3.0-or-later
// Which synthesizer speaks a configured database, the fallback to our own
// voice, and the restart after a failure.
#include "tts/mbrola_binding.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"
#include "tts/iriel_test_support.h"

namespace celunova::tts {
namespace {

using testing::ScriptedSynthesizer;
namespace fs = std::filesystem;

// Runs MbrolaBinding against two scripted synthesizers, one in the role of our own and one in that
// of the user's program. Small files written to a temporary folder decide by their first bytes
// which of the two is chosen, openResult decides whether opening works, and the recorded calls
// show what the binding did and in what order. The folder has to exist before the first file is
// written, and it is removed after each test.
class MbrolaBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder);
    ownPath = file("own", "CNMBRVOX...");
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = (folder / name).string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the binding reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  IrielFiles files(const std::string& name, const std::string& path) {
    // The first member stays empty; the others are the voice name, the configured path and the
    // path of our own voice.
    return {{}, name, path, ownPath};
  }

  const fs::path folder{celunova::testing::tempPath("iriel-binding")};
  std::string ownPath;
  ScriptedSynthesizer own, user;
  // Keeps references to own and user, so it is declared after them and destroyed before them.
  MbrolaBinding binding{own, user};
};

TEST_F(MbrolaBindingTest, TheDatabaseChoosesTheSynthesizer) {
  const std::string mbrolaVoice = file("br4", "MBROLA database");
  const std::string ourVoice = file("nossa", "CNMBRVOX");
  const struct {
    std::string name, path;
    bool userOpens, ownOpens;
    ScriptedSynthesizer* speaks;
    std::string opened, notice;
  } cases[] = {
      {"br4", mbrolaVoice, true, true, &user, mbrolaVoice, ""},
      {"br4", mbrolaVoice, false, true, &own, ownPath,
       "O programa mbrola não conseguiu falar com a voz br4. Continuo com a voz própria do Iriel."},
      {"nossa", ourVoice, true, true, &own, ourVoice, ""},
      {"br4", "", true, true, &own, ownPath, ""},  // the default voice where no MBROLA voice is
      {"br1", "", true, true, &own, ownPath,
       "A voz MBROLA br1 não foi encontrada. Continuo com a voz própria do Iriel."},
  };
  for (const auto& c : cases) {
    user.openResult = c.userOpens;
    own.openResult = c.ownOpens;
    own.calls.clear();
    // One binding serves all the cases, so each bind must also replace the synthesizer and path
    // left by the case before.
    ASSERT_TRUE(binding.bind(files(c.name, c.path))) << c.name;
    EXPECT_EQ(&binding.synth(), c.speaks) << c.name << " " << c.path;
    EXPECT_EQ(binding.voicePath(), c.opened);
    EXPECT_EQ(binding.synth().noError(), kNoErrorSetting) << "set before the open";
    EXPECT_EQ(cp1252ToUtf8(binding.takeNotice()), c.notice);
    EXPECT_EQ(binding.takeNotice(), "") << "said once";
  }
}

TEST_F(MbrolaBindingTest, ADamagedVoiceOfOurOwnFallsBackOrFails) {
  const std::string ourVoice = file("nossa", "CNMBRVOX");
  own.openResult = false;
  EXPECT_FALSE(binding.bind(files("nossa", ourVoice)));
  EXPECT_EQ(own.only("open"), (std::vector<std::string>{"open " + ourVoice, "open " + ownPath}));
  EXPECT_EQ(cp1252ToUtf8(binding.detail()), "A voz br4 do Iriel está ausente ou danificada");
  EXPECT_FALSE(binding.bound());
  // The notice about the damaged voice was set before the fallback was tried, and fallBack cleared
  // it again when that failed too.
  EXPECT_EQ(binding.takeNotice(), "");

  own.calls.clear();
  EXPECT_FALSE(binding.bind(files("br4", ownPath)));
  EXPECT_EQ(own.only("open").size(), 1u) << "the same file is not tried twice";
}

TEST_F(MbrolaBindingTest, RestartsInPlaceAndGivesTheProgramOneRestart) {
  const std::string mbrolaVoice = file("br4", "MBROLA database");
  ASSERT_TRUE(binding.bind(files("br4", mbrolaVoice)));
  ASSERT_TRUE(binding.restart());
  EXPECT_EQ(&binding.synth(), &user);
  EXPECT_EQ(user.calls,
            (std::vector<std::string>{"open " + mbrolaVoice, "close", "open " + mbrolaVoice}));
  // Reopening the same file is silent; a notice is due when another voice takes over.
  EXPECT_EQ(binding.takeNotice(), "");
  ASSERT_TRUE(binding.restart());
  EXPECT_EQ(&binding.synth(), &own) << "a second failure";
  EXPECT_EQ(cp1252ToUtf8(binding.takeNotice()),
            "O programa mbrola parou. Continuo com a voz própria do Iriel.");
  ASSERT_TRUE(binding.restart());
  // The first open came from the fallback after the program's second failure; the close and the
  // second open are the restart just made.
  EXPECT_EQ(own.calls, (std::vector<std::string>{"open " + ownPath, "close", "open " + ownPath}))
      << "our own synthesizer is restarted as often as it fails";

  own.openResult = false;
  // Both attempts fail, the reopening of path_ and then the fallback to ownPath_, so no
  // synthesizer stays bound.
  EXPECT_FALSE(binding.restart());
  EXPECT_FALSE(binding.bound());
  EXPECT_EQ(cp1252ToUtf8(binding.detail()), "A voz br4 do Iriel está ausente ou danificada");

  // A new bind gives the program its restart again.
  own.openResult = true;
  ASSERT_TRUE(binding.bind(files("br4", mbrolaVoice)));
  ASSERT_TRUE(binding.restart());
  EXPECT_EQ(&binding.synth(), &user);
}

TEST_F(MbrolaBindingTest, RecognisesOurOwnVoiceFiles) {
  EXPECT_TRUE(isOwnVoiceFile(testing::kBuiltVoice));
  EXPECT_TRUE(isOwnVoiceFile(file("cut", "CNMBRVOX")));
  // Five bytes are fewer than the magic holds, so the read itself fails and the comparison is
  // never reached.
  EXPECT_FALSE(isOwnVoiceFile(file("short", "CNMBR")));
  EXPECT_FALSE(isOwnVoiceFile(file("other", "MBROLA database")));
  EXPECT_FALSE(isOwnVoiceFile((folder / "absent").string()));
}

}  // namespace
}  // namespace celunova::tts
