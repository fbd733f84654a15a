// SPDX-License-Identifier: GPL-3.0-or-later
// Where the engine finds its language files and its voice database.
#include "tts/iriel_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/settings.h"
#include "sound/sound_test_support.h"

namespace celunova::tts {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder tree of its own, removed afterwards, with an engine folder and two
// MBROLA folders in place of the installed ones. The tests create just the files a case needs and
// compare the paths the search returns, so voices installed on the machine have no influence. The
// "irieltts" subfolder exists from the start but holds no files.
class IrielFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(root / "engine" / "irieltts"); }
  void TearDown() override { fs::remove_all(root); }

  // Makes the parent folders as well. The stream is a temporary, closed at the end of its
  // statement, so the file is complete when the search looks for it.
  void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  IrielPlaces places() const {
    return {(root / "engine").string(),
            {(root / "usr-mbrola").string(), (root / "local").string()}};
  }
  std::string at(const std::string& relative) const { return (root / relative).string(); }

  const fs::path root{celunova::testing::tempPath("iriel-files")};
};

TEST_F(IrielFilesTest, LanguageFolderTakesTheSubfolderWhenTheRulesAreNotThere) {
  touch(root / "own" / "meu.nrl");
  const struct {
    std::string dir, base, folder;
  } cases[] = {
      {"", "portug", at("engine") + "/irieltts/"},  // the engine folder lacks portug.nrl
      {at("own"), "meu", at("own") + "/"},
      {at("own") + "/", "portug", at("own") + "/irieltts/"},
      // The suite writes folders with "\".
      {at("own") + "\\", "meu", at("own") + "/"},
  };
  // DIR is printed on failure to tell which case broke.
  for (const auto& c : cases)
    EXPECT_EQ(languageFolder(c.dir, c.base, places()), c.folder) << c.dir;
  // This must follow the loop, whose first case relies on the engine folder having no portug.nrl.
  touch(root / "engine" / "portug.nrl");
  EXPECT_EQ(languageFolder("", "portug", places()), at("engine") + "/");
}

TEST_F(IrielFilesTest, VoiceCandidatesInOrderAllAbsolute) {
  // Seven paths: two in the engine folder, two for each of the two MBROLA folders, and our own
  // voices' folder last.
  EXPECT_EQ(
      voiceCandidates("br4", places()),
      (std::vector<std::string>{at("engine/br4"), at("engine/irieltts/br4"),
                                at("usr-mbrola/br4/br4"), at("usr-mbrola/br4"), at("local/br4/br4"),
                                at("local/br4"), at("engine/mbrola/br4")}));
  EXPECT_EQ(voiceCandidates(at("vozes") + "\\br1", places()),
            std::vector<std::string>{at("vozes/br1")});
  // A relative path is taken from the current folder, never as an option.
  const std::vector<std::string> relative = voiceCandidates("-x/br4", places());
  // An assertion that ends the test, since the next line indexes the vector.
  ASSERT_EQ(relative.size(), 1u);
  EXPECT_EQ(relative[0], (fs::current_path() / "-x/br4").lexically_normal().string());
}

TEST_F(IrielFilesTest, SettingsNameTheFilesAndTheDefaultVoiceIsWrittenBack) {
  const std::string ini = at("Audira.ini");
  // MBROLA_DB is left out on purpose, so that "br4" can come only from the default.
  std::ofstream(ini) << "[IRIELTTS]\nBASE=meu\nDIR=" << at("own") << "\n";
  touch(root / "own" / "meu.nrl");
  // The third candidate; the two engine folder places before it stay empty, so the search has to
  // go past them.
  touch(root / "usr-mbrola" / "br4" / "br4");
  Settings settings(settingsLocationForFile(ini));
  const IrielFiles files = findIrielFiles(readIrielSettings(settings), places());
  EXPECT_EQ(files.language.rules, at("own") + "/meu.nrl");
  // No meu.dfn was created: the language files are named from the folder and base, whether or not
  // they exist.
  EXPECT_EQ(files.language.diphones, at("own") + "/meu.dfn");
  EXPECT_EQ(files.voiceName, "br4");
  EXPECT_EQ(files.voicePath, at("usr-mbrola/br4/br4"));
  EXPECT_EQ(files.ownVoicePath, at("engine/mbrola/br4"));
  // Read back through the settings, which shows that reading them stored the default.
  EXPECT_EQ(settings.readSetting("IRIELTTS", "MBROLA_DB"), "br4");

  // The same settings again, now with a voice no folder holds and with BASE and DIR empty, which
  // must count as not given.
  settings.writeSetting("IRIELTTS", "MBROLA_DB", "br1");
  settings.writeSetting("IRIELTTS", "BASE", "");
  settings.writeSetting("IRIELTTS", "DIR", "");
  const IrielFiles other = findIrielFiles(readIrielSettings(settings), places());
  EXPECT_EQ(other.voicePath, "") << "no br1 anywhere";
  EXPECT_EQ(other.language.rules, at("engine") + "/irieltts/portug.nrl");
}

}  // namespace
}  // namespace celunova::tts
