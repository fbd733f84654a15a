// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "disk/disk_test_support.h"
#include "settings/ini_file.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;

// Checks the INI text in memory and the settings on real files. The writing tests of IniFile
// compare whole serialized texts, so a byte changed outside the written key shows up. Tests of
// Settings each work in a TempFolder that is removed at the end, and most take their two paths
// from locationIn(); they call the object and look at the values returned or the files left
// behind. The failure cases pass a FailingFileSystem in place of the real disk.
class TempFolder {
 public:
  TempFolder() {
    path_ = fs::temp_directory_path() /
            ("celunova-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // Together with the process id this keeps folders apart, both within one run and between test
  // programs running side by side.
  static inline int counter_ = 0;
  fs::path path_;
};

SettingsLocation locationIn(const TempFolder& folder) {
  return {folder.file("Audira.ini"), folder.file("legacy.ini"), "/opt/prog",
          "/home/u/.config/Audira"};
}

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
  // Covers both line endings and blanks on either side of the value, none of which may show in the
  // result.
  const IniFile ini = IniFile::parse("[Video]\r\nFonte = Courier New \r\n[AUDIRA]\nfalando=Nao\n");
  EXPECT_EQ(ini.get("VIDEO", "FONTE"), "Courier New");
  EXPECT_EQ(ini.get("audira", "FALANDO"), "Nao");
  // FALANDO exists, but in AUDIRA, so the search has to stop at the next header.
  EXPECT_FALSE(ini.get("VIDEO", "FALANDO").has_value());
  EXPECT_FALSE(ini.get("NADA", "FONTE").has_value());
}

TEST(IniFile, WritingChangesOnlyTheKeysLineInTheFilesOwnBytes) {
  // Each file: what it was, and what three writes make of it.
  const struct {
    const char* before;
    const char* after;
  } kCases[] = {
      // LF lines stay LF, a key keeps its spelling and blanks before "=".
      {"; comment\n[A]\nX=1\n\n[B]\n Y =2\n",
       "; comment\n[A]\nX=1\nZ=3\n\n[B]\n Y =4\n\n[C]\nW=5\n"},
      // CR LF stays CR LF; a last line without an ending gets one only when followed.
      {"[A]\r\nX=1\r\n[B]\r\nY=2", "[A]\r\nX=1\r\nZ=3\r\n[B]\r\nY=4\r\n\r\n[C]\r\nW=5\r\n"},
      // A new file is written as the suite writes it.
      {"", "[a]\r\nZ=3\r\n\r\n[B]\r\ny=4\r\n\r\n[C]\r\nW=5\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.before);
    IniFile ini = IniFile::parse(c.before);
    EXPECT_EQ(ini.serialize(), c.before);
    // In the first case a blank line closes [A], so Z=3 goes above that line. The key y finds " Y
    // =2" and replaces what follows "=", and the missing section C is added after a blank line.
    ini.set("a", "Z", "3");
    ini.set("B", "y", "4");
    ini.set("C", "W", "5");
    // In the second case Y=4 stays without an ending until [C] is added behind it.
    EXPECT_EQ(ini.serialize(), c.after);
  }
}

TEST(IniFile, AUtf8FileKeepsWhatCp1252CannotHoldAndGainsUtf8Lines) {
  // Shared with programs that write UTF-8: a byte-order mark, a CJK comment,
  // an arrow and an emoji in another program's section.
  const std::string before =
      "\xEF\xBB\xBF[AUDIRA]\r\n; \xE4\xB8\xAD\xE6\x96\x87 \xE2\x86\x92 ok\r\n"
      "[OUTRO]\r\nSETA=\xE2\x86\x92 \xF0\x9F\x98\x80\r\nNOME=Jo\xC3\xA3o\r\n";
  IniFile ini = IniFile::parse(before);
  EXPECT_TRUE(ini.isUtf8());
  // The two UTF-8 bytes C3 A3 come back as the single cp1252 byte E3.
  EXPECT_EQ(ini.get("OUTRO", "NOME"), "Jo\xE3o");
  ini.set("AUDIRA", "FALANDO", "N\xE3o");
  // The new line is stored as UTF-8, and the characters cp1252 lacks survive because their lines
  // were not converted.
  EXPECT_EQ(ini.serialize(),
            "\xEF\xBB\xBF[AUDIRA]\r\n; \xE4\xB8\xAD\xE6\x96\x87 \xE2\x86\x92 ok\r\n"
            "FALANDO=N\xC3\xA3o\r\n"
            "[OUTRO]\r\nSETA=\xE2\x86\x92 \xF0\x9F\x98\x80\r\nNOME=Jo\xC3\xA3o\r\n");

  // A cp1252 file stays cp1252, whatever bytes it holds.
  IniFile legacy = IniFile::parse("[A]\r\nK=S\xE3o Paulo \x80\r\n");
  // E3 followed by "o" is not a valid UTF-8 sequence, so the bytes are taken as cp1252.
  EXPECT_FALSE(legacy.isUtf8());
  legacy.set("A", "L", "Jo\xE3o");
  EXPECT_EQ(legacy.serialize(), "[A]\r\nK=S\xE3o Paulo \x80\r\nL=Jo\xE3o\r\n");
}

TEST(IniFile, CutsLongValuesAndSurvivesBrokenLines) {
  const std::string longValue(60000, 'x');
  const IniFile ini = IniFile::parse("garbage\n[broken\n=novalue\n[S]\nK=" + longValue);
  EXPECT_EQ(ini.get("S", "K")->size(), IniFile::kMaxValue);
  // The "=novalue" line has an empty key, but it stands before [S], so the search in S does not
  // see it.
  EXPECT_FALSE(ini.get("S", "").has_value());
}

TEST(Settings, MissingFileGivesEmptyValues) {
  TempFolder folder;
  Settings settings(locationIn(folder));
  EXPECT_EQ(settings.readSetting("TRADUTOR", "VELOCIDADE"), "");
  EXPECT_FALSE(settings.settingPresent("TRADUTOR", "VELOCIDADE"));
}

TEST(Settings, ReadSettingDefaultStoresMissingKeys) {
  TempFolder folder;
  Settings settings(locationIn(folder));
  EXPECT_EQ(settings.readSettingDefault("AUDIRA", "FALANDO", "Sim"), "Sim");
  EXPECT_EQ(folder.read("Audira.ini"), "[AUDIRA]\r\nFALANDO=Sim\r\n");
  folder.write("Audira.ini", "[AUDIRA]\r\nFALANDO=  Nao  \r\n");
  EXPECT_EQ(settings.readSettingDefault("AUDIRA", "FALANDO", "Sim"), "Nao");
}

TEST(Settings, PresentButEmptyIsPresent) {
  TempFolder folder;
  folder.write("Audira.ini", "[VIDEO]\nCORLETRA=\n");
  Settings settings(locationIn(folder));
  // An empty value reads the same as a missing key; settingPresent() is what tells them apart.
  EXPECT_TRUE(settings.settingPresent("VIDEO", "CORLETRA"));
  EXPECT_EQ(settings.readSetting("VIDEO", "CORLETRA"), "");
}

// Each value is read with PGMAUDIRA set to /suite/prog. "@" alone gives the running program's
// folder, "@" before a slash gives PGMAUDIRA, "@@" before a slash gives the suite folder, and an
// "@" before other text stays.
TEST(Settings, Expansions) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"@", "/opt/prog"},
      {"@\\som", "/suite/prog\\som"},
      {"@/som", "/suite/prog/som"},
      {"@@\\letras", "/home/u/.config/Audira\\letras"},
      {"@@/letras", "/home/u/.config/Audira/letras"},
      {"a@b", "a@b"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("Audira.ini",
                 std::string("[AUDIRA]\nPGMAUDIRA=/suite/prog\n[T]\nK=") + c.value + "\n");
    Settings settings(locationIn(folder));
    EXPECT_EQ(settings.readSetting("T", "K"), c.expected) << c.value;
  }
}

TEST(Settings, EmptyOrSelfReferringProgramFolderFallsBackToTheProgram) {
  TempFolder folder;
  folder.write("Audira.ini", "[AUDIRA]\nPGMAUDIRA=@\\x\n[T]\nK=@\\som\n");
  Settings settings(locationIn(folder));
  // PGMAUDIRA begins with "@", so expand() uses /opt/prog instead of following it; its "\x" is
  // dropped as well.
  EXPECT_EQ(settings.readSetting("T", "K"), "/opt/prog\\som");
}

TEST(Settings, LegacyCopyIsConsultedAndKeptInStep) {
  TempFolder folder;
  folder.write("legacy.ini", "[TRADUTOR]\nVELOCIDADE=4\n");
  Settings settings(locationIn(folder));
  EXPECT_EQ(settings.readSetting("TRADUTOR", "VELOCIDADE"), "");
  settings.setLegacy(true);
  EXPECT_EQ(settings.readSetting("TRADUTOR", "VELOCIDADE"), "4");
  // The key is in neither file, so the default is written to both; legacy.ini gets it because it
  // already exists.
  settings.readSettingDefault("AUDIRA", "FALARTUDO", "Sim");
  EXPECT_NE(folder.read("Audira.ini").find("FALARTUDO=Sim"), std::string::npos);
  EXPECT_NE(folder.read("legacy.ini").find("FALARTUDO=Sim"), std::string::npos);
}

TEST(Settings, Utf8FileIsReadAsCp1252AndWrittenBackAsUtf8) {
  TempFolder folder;
  // "→" and "中" have no cp1252 form; the other program's section must keep them.
  const std::string shared =
      "; partilhado → 中\n[CELUNOVA]\nDIRCELUNOVA=/home/joão/som\n[OUTRO]\nSETA=→\n";
  folder.write("Audira.ini", shared);
  Settings settings(locationIn(folder));
  EXPECT_EQ(settings.readSetting("CELUNOVA", "DIRCELUNOVA"), "/home/jo\xE3o/som");
  settings.writeSetting("CELUNOVA", "NOME", "A\xE7\xE3o");
  EXPECT_EQ(settings.readSettingDefault("AUDIRA", "FALANDO", "Sim"), "Sim");
  // NOME joins the end of its section, AUDIRA becomes a new one after a blank line, and both use
  // the file's LF.
  EXPECT_EQ(folder.read("Audira.ini"),
            "; partilhado → 中\n[CELUNOVA]\nDIRCELUNOVA=/home/joão/som\nNOME=Ação\n"
            "[OUTRO]\nSETA=→\n\n[AUDIRA]\nFALANDO=Sim\n");
}

TEST(Settings, WritingGoesThroughLinksAndLeavesDevicesAlone) {
  TempFolder folder;
  folder.write("real.ini", "[A]\nK=1\n");
  fs::create_symlink(folder.file("real.ini"), folder.file("Audira.ini"));
  Settings linked(locationIn(folder));
  linked.writeSetting("A", "K", "2");
  EXPECT_TRUE(fs::is_symlink(folder.file("Audira.ini")));
  EXPECT_EQ(folder.read("real.ini"), "[A]\nK=2\n");

  // A link to nothing is not replaced by a plain file.
  fs::create_symlink(folder.file("gone.ini"), folder.file("dangling.ini"));
  Settings dangling({folder.file("dangling.ini"), "", "/p", "/s"});
  dangling.readSettingDefault("AUDIRA", "FALANDO", "Sim");
  EXPECT_TRUE(fs::is_symlink(folder.file("dangling.ini")));
  EXPECT_FALSE(fs::exists(folder.file("gone.ini")));

  // Standing for a device such as /dev/null given as --settings.
  ASSERT_EQ(::mkfifo(folder.file("pipe.ini").c_str(), 0600), 0);
  Settings device({folder.file("pipe.ini"), "", "/p", "/s"});
  // Opening a pipe with no writer would block, so this also depends on load() turning away what is
  // not a plain file.
  device.readSettingDefault("AUDIRA", "FALANDO", "Sim");
  EXPECT_TRUE(fs::is_fifo(folder.file("pipe.ini")));
}

TEST(Settings, OnlyTheSuiteFolderIsCreated) {
  TempFolder folder;
  const std::string named = folder.file("missing/folder/A.ini");
  Settings explicitFile(settingsLocationForFile(named));
  EXPECT_EQ(explicitFile.readSettingDefault("AUDIRA", "FALANDO", "Sim"), "Sim");
  EXPECT_FALSE(fs::exists(folder.file("missing")));

  ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
  // The environment is read while the location is built, so the variable can go before the first
  // write.
  Settings suite(defaultSettingsLocation());
  ::unsetenv("XDG_CONFIG_HOME");
  suite.readSettingDefault("AUDIRA", "FALANDO", "Sim");
  EXPECT_NE(folder.read("config/Audira/Audira.ini").find("FALANDO=Sim"), std::string::npos);
}

TEST(Settings, AFailedWriteLeavesTheOldFileAndNothingBesideIt) {
  using Step = testing::FailingFileSystem::Step;
  const struct {
    const char* before;  // nullptr: no file yet
    Step step;
  } kCases[] = {{"[A]\r\nK=1\r\n", Step::kAppend},
                {nullptr, Step::kAppend},
                {"[A]\r\nK=1\r\n", Step::kSync},
                {"[A]\r\nK=1\r\n", Step::kRename}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    TempFolder folder;
    if (c.before) folder.write("Audira.ini", c.before);
    testing::FailingFileSystem disk(c.step, 4);
    Settings settings(locationIn(folder), disk);
    // With a file the stored 1 is read and nothing is written; without one the default is returned
    // although the write fails.
    EXPECT_EQ(settings.readSettingDefault("A", "K", "2"), c.before ? "1" : "2");
    settings.writeSetting("A", "K", "3");
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(fs::path(folder.file("Audira.ini")).parent_path()))
      names.push_back(entry.path().filename().string());
    // A temporary file left by the replacement would show up in this list.
    EXPECT_EQ(names,
              c.before ? std::vector<std::string>{"Audira.ini"} : std::vector<std::string>{});
    EXPECT_EQ(folder.read("Audira.ini"), c.before ? c.before : "");
  }
}

TEST(Settings, ChangesOnDiskAreSeen) {
  TempFolder folder;
  folder.write("Audira.ini", "[A]\nK=1\n");
  Settings settings(locationIn(folder));
  EXPECT_EQ(settings.readSetting("A", "K"), "1");
  // The new text is one byte longer, so load() notices it even if both writes fall on the same
  // time stamp.
  folder.write("Audira.ini", "[A]\nK=22\n");
  EXPECT_EQ(settings.readSetting("A", "K"), "22");
}

TEST(Settings, RandomBytesDoNoHarm) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    TempFolder folder;
    std::string bytes(static_cast<size_t>(random() % 4000), '\0');
    for (char& b : bytes)
      b = static_cast<char>(random());
    folder.write("Audira.ini", bytes);
    Settings settings(locationIn(folder));
    settings.readSetting("VIDEO", "FONTE");
    settings.readSettingDefault("AUDIRA", "FALANDO", "Sim");
    // After 0 to 3999 bytes of noise the key must still be found where it was added.
    EXPECT_EQ(settings.readSetting("AUDIRA", "FALANDO"), "Sim");
  }
}

TEST(SettingValues, YesAndNumbers) {
  EXPECT_TRUE(settingIsYes("Sim"));
  EXPECT_TRUE(settingIsYes("s"));
  EXPECT_FALSE(settingIsYes("Nao"));
  EXPECT_FALSE(settingIsYes(""));
  EXPECT_EQ(settingNumber("42", 0), 42);
  EXPECT_EQ(settingNumber("-3", 0), -3);
  EXPECT_EQ(settingNumber("+3", 0), 3);
  // Anything around the digits gives the fallback 9, even a leading blank.
  EXPECT_EQ(settingNumber("4x", 9), 9);
  EXPECT_EQ(settingNumber(" 4", 9), 9);
  EXPECT_EQ(settingNumber("", 9), 9);
}

}  // namespace
}  // namespace celunova
