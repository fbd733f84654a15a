// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cli_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/command_line.h"

namespace celunova {
namespace {

// Checks how the locale variables choose a language, how argument lists become a CommandLine or a
// CliError, and what the help and version texts contain. The failing command lines go through
// parseCommandLine and then cliErrorText in both languages, so a changed pattern or a changed
// order of checks in the parser shows up here. The environment is not read: locale values are
// passed as arguments.
TEST(CliLanguage, FollowsTheFirstLocaleVariableThatIsSet) {
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    CliLanguage expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, CliLanguage::English},
      {nullptr, nullptr, "pt_BR.UTF-8", CliLanguage::Portuguese},
      {nullptr, nullptr, "pt", CliLanguage::Portuguese},
      {nullptr, nullptr, "pt_PT@euro", CliLanguage::Portuguese},
      {nullptr, nullptr, "C.UTF-8", CliLanguage::English},
      {nullptr, nullptr, "ptx_XX", CliLanguage::English},
      {"en_US.UTF-8", nullptr, "pt_BR.UTF-8", CliLanguage::English},
      {"", "pt_BR", "C", CliLanguage::Portuguese},
      {"", "", "pt_BR", CliLanguage::Portuguese},
      {"pt_BR.UTF-8", "en_GB", "en_GB", CliLanguage::Portuguese},
      {nullptr, "C", "pt_BR", CliLanguage::English},
  };
  for (const Case& c : cases) {
    // In the failure message "-" stands for a null pointer, which tells an unset variable from an
    // empty one.
    EXPECT_EQ(cliLanguage(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// The arguments leave out the program's name; the test puts it in front.
struct ParseCase {
  std::vector<const char*> args;
  std::string english, portuguese;
};

TEST(CommandLine, BadOptionsAreExplainedInTheUsersLanguage) {
  // The rows fail at different stages: "--keys" has no argument after it, the next three are
  // refused inside the loop, and the last two only after it, since each of their options is good
  // by itself.
  const ParseCase cases[] = {
      {{"--keys"}, "--keys needs a value", "--keys precisa de um valor"},
      {{"--console", "tty"},
       "unknown console 'tty' (window, terminal or script)",
       "console desconhecido 'tty' (window, terminal ou script)"},
      {{"--now", "2026-13-01T00:00:00"},
       "--now takes YYYY-MM-DDTHH:MM:SS, not '2026-13-01T00:00:00'",
       "--now espera AAAA-MM-DDTHH:MM:SS, não '2026-13-01T00:00:00'"},
      {{"--verbose"}, "unknown option --verbose", "opção desconhecida --verbose"},
      {{"--console", "script"},
       "--console script needs --keys FILE",
       "--console script precisa de --keys ARQUIVO"},
      {{"--console", "terminal", "--keys", "k.keys"},
       "--keys works only with --console script",
       "--keys só funciona com --console script"},
  };
  for (const ParseCase& c : cases) {
    // The parser starts at index 1, so index 0 must be filled. It goes by argc, so no null pointer
    // is needed at the end.
    std::vector<char*> argv{const_cast<char*>("celunova")};
    for (const char* a : c.args)
      argv.push_back(const_cast<char*>(a));
    // New for each row, because the parser does not clear what an earlier call left in them.
    CommandLine line;
    CliError error;
    ASSERT_FALSE(parseCommandLine(static_cast<int>(argv.size()), argv.data(), line, error))
        << c.english;
    EXPECT_EQ(cliErrorText(CliLanguage::English, error), c.english);
    EXPECT_EQ(cliErrorText(CliLanguage::Portuguese, error), c.portuguese);
  }
}

// The "-" is taken as the value of --keys and so does not land among the files, while the console
// changes from Default to Script.
TEST(CommandLine, KeysAloneChooseTheScriptConsole) {
  char* argv[] = {const_cast<char*>("celunova"), const_cast<char*>("--keys"),
                  const_cast<char*>("-"), const_cast<char*>("Dados.CSV")};
  CommandLine line;
  CliError error;
  ASSERT_TRUE(parseCommandLine(4, argv, line, error));
  EXPECT_EQ(line.console, ConsoleKind::Script);
  EXPECT_EQ(line.keysFile, "-");
  EXPECT_EQ(line.files, std::vector<std::string>{"Dados.CSV"});
}

TEST(CliMessages, HelpNamesBothConsolesTheGuideAndTheSettings) {
  for (const CliLanguage language : {CliLanguage::English, CliLanguage::Portuguese}) {
    const std::string help = helpText(
        language, {"/usr/share/celunova/guia/index.html", "/home/ana/.config/Audira/Audira.ini"});
    EXPECT_NE(help.find("celunova --console window"), std::string::npos);
    EXPECT_NE(help.find("celunova --console terminal"), std::string::npos);
    // The newline in the search proves that the path ends its line.
    EXPECT_NE(help.find("/home/ana/.config/Audira/Audira.ini\n"), std::string::npos);
    EXPECT_NE(help.find("/usr/share/celunova/guia/index.html\n"), std::string::npos);
    EXPECT_NE(help.find("Ctrl+F12"), std::string::npos);
    EXPECT_NE(help.find("--transcript"), std::string::npos);
  }
  EXPECT_NE(helpText(CliLanguage::Portuguese, {}).find("Duas maneiras de começar"),
            std::string::npos);
  EXPECT_NE(versionText(CliLanguage::Portuguese).find("Licença GPLv3+"), std::string::npos);
  EXPECT_NE(versionText(CliLanguage::English).find("License GPLv3+"), std::string::npos);
}

}  // namespace
}  // namespace celunova
