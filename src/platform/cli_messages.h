// SPDX-License-Identifier: GPL-3.0-or-later
// What the program prints on the command line — --help, --version and the
// reasons it cannot start — in the user's language: Portuguese under a
// Portuguese locale, English otherwise. The program's own speech and screen
// are always Portuguese; only these texts follow the locale.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace celunova {

enum class CliLanguage { English, Portuguese };

// The locale that names the messages' language, as POSIX looks it up: the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. Null
// pointers stand for unset variables.
CliLanguage cliLanguage(const char* lcAll, const char* lcMessages, const char* lang);
CliLanguage cliLanguageFromEnvironment();

// Why a console cannot be had here; `subject` is the variable's value concerned.
enum class ConsoleGapKind { NoDisplay, DisplaySilent, NoFixedFont, NotATerminal, UnknownTerminal };
struct ConsoleGap {
  ConsoleGapKind kind = ConsoleGapKind::NoDisplay;
  std::string subject;
};
std::string consoleGapText(CliLanguage language, const ConsoleGap& gap);

// Why the program cannot start; `subject` is the option, value or file concerned.
enum class CliProblem {
  NeedsValue,
  UnknownConsole,
  BadTime,
  UnknownOption,
  ScriptNeedsKeys,
  KeysNeedScript,
  CannotReadKeys,
  BadKeyScript,  // subject: the file, detail: where and what
  CannotWrite,
  NoWindow,    // gaps[0]: why
  NoTerminal,  // gaps[0]: why
  NoConsole,   // gaps: the window's, the terminal's
};

struct CliError {
  CliError() = default;
  CliError(CliProblem p, std::string s = {}, std::string d = {})
      : problem(p), subject(std::move(s)), detail(std::move(d)) {}
  CliError(CliProblem p, std::vector<ConsoleGap> g) : problem(p), gaps(std::move(g)) {}
  CliProblem problem = CliProblem::UnknownOption;
  std::string subject;
  std::string detail;
  std::vector<ConsoleGap> gaps;
};

// One line, without "celunova: " and without the newline.
std::string cliErrorText(CliLanguage language, const CliError& error);
// The line that follows an error: where to read about the options.
std::string cliSeeHelpText(CliLanguage language);

// Where --help tells the user to look; found at run time.
struct HelpPlaces {
  std::string guide;     // the user guide's page
  std::string settings;  // the Audira.ini in use
};
std::string helpText(CliLanguage language, const HelpPlaces& places);
std::string versionText(CliLanguage language);

}  // namespace celunova
