// SPDX-License-Identifier: GPL-3.0-or-later
// F12 opens web addresses and documents, never a program, and says why when
// it opens nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "speech/speech.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// openLink looks relative names up in the current folder: a folder of its own.
class OpenLinkTest : public ::testing::Test {
 protected:
  // jogo.exe holds plain text, so it can be refused by its name alone. programa, script.txt and
  // janela have harmless names and can be refused only by their first bytes: ELF, #! and MZ.
  void SetUp() override {
    fs::create_directories(folder_);
    fs::current_path(folder_);
    write("notas.txt", "texto");
    write("leiame", "texto");
    write("jogo.exe", "texto");
    write("programa",
          "\x7F"
          "ELF\x02\x01");
    write("script.txt", "#!/bin/sh\necho oi\n");
    write("janela", "MZ\x90");
  }
  // Goes back to the starting folder first, so that the process is not left standing in a folder
  // that is being removed.
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(folder_);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  // Taken when the fixture is built, before SetUp changes the current folder. The process id in
  // folder_ keeps test programs running at the same time apart.
  const fs::path home_ = fs::current_path();
  const fs::path folder_ =
      fs::temp_directory_path() / ("celunova-link-" + std::to_string(getpid()));
};

TEST_F(OpenLinkTest, DocumentsAndAddressesOpenProgramsNever) {
  const std::string here = folder_.string();
  // JOGO.COM and pacote.jar are not on disk, yet the refusal is expected and not _SEMARQ: the name
  // is judged before the file is looked for. A PROG setting for the extension does not lift a
  // refusal, as pacote.jar and script.txt show.
  const struct {
    const char* name;
    const char* ini;
    Lines launched;  // program|argument|folder
    Lines said;      // the transcript without the "open" line
  } kCases[] = {
      {"http://exemplo.com.br", "", {"xdg-open|http://exemplo.com.br|"}, {}},
      {"www.exemplo.com.br", "", {"xdg-open|http://www.exemplo.com.br|"}, {}},
      {"www.exemplo.com.br", "[AUDIRA]\nPROG.HTM=firefox\n", {"firefox|www.exemplo.com.br|"}, {}},
      {"notas.txt", "[AUDIRA]\nPROG.TXT=mousepad\n", {"mousepad|notas.txt|"}, {}},
      {"leiame", "", {"xdg-open|leiame|"}, {}},
      {"jogo.exe", "", {}, {"wav _NAOEXEC.wav"}},
      {"JOGO.COM", "", {}, {"wav _NAOEXEC.wav"}},
      {"/tmp/instalar.desktop", "", {}, {"wav _NAOEXEC.wav"}},
      {"pacote.jar", "[AUDIRA]\nPROG.JAR=java\n", {}, {"wav _NAOEXEC.wav"}},
      {"programa", "", {}, {"wav _NAOEXEC.wav"}},
      {"script.txt", "[AUDIRA]\nPROG.TXT=mousepad\n", {}, {"wav _NAOEXEC.wav"}},
      {"janela", "", {}, {"wav _NAOEXEC.wav"}},
      {"falta.txt", "", {}, {"wav _SEMARQ.wav"}},
      {"--help", "", {}, {}},
      {"-x.txt", "", {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::SpeechRig rig(c.ini);
    rig.speech.openLink(c.name);
    Lines launched;
    // The folder is known only at run time, so the table's entries stop at the last "|" and it is
    // added here.
    for (const std::string& l : c.launched)
      launched.push_back(l + here);
    EXPECT_EQ(rig.launcher.launched, launched);
    Lines said = rig.lines();
    // A launch is expected to write an "open" line first; dropping just that one leaves what was
    // said to the user.
    if (!said.empty() && said.front().starts_with("open ")) said.erase(said.begin());
    EXPECT_EQ(said, c.said);
  }
}

TEST_F(OpenLinkTest, AMissingProgramIsSaid) {
  testing::SpeechRig rig("[AUDIRA]\nPROG.TXT=editor-que-falta\n");
  // The launcher of the rig reports the program as missing, so the result does not depend on what
  // is installed on the machine.
  rig.launcher.result = LaunchResult::kProgramMissing;
  rig.speech.openLink("notas.txt");
  EXPECT_EQ(rig.lines(), (Lines{"open editor-que-falta notas.txt", "wav _SEMPROG.wav"}));
}

}  // namespace
}  // namespace celunova
