// SPDX-License-Identifier: GPL-3.0-or-later
// What the program prints on the command line — --help, --version and the
// reasons it cannot start — in the user's language: Portuguese under a
// Portuguese locale, English otherwise. The program's own speech and screen
// are always Portuguese; only these texts follow the locale.
#pragma once

#include <string>
#include <utility>

namespace celunova {

enum class CliLanguage { English, Portuguese };

// The locale that names the messages' language, as POSIX looks it up: the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. Null
// pointers stand for unset variables.
CliLanguage cliLanguage(const char* lcAll, const char* lcMessages, const char* lang);
CliLanguage cliLanguageFromEnvironment();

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
  NoWindow,
};

struct CliError {
  CliError() = default;
  CliError(CliProblem p, std::string s = {}, std::string d = {})
      : problem(p), subject(std::move(s)), detail(std::move(d)) {}
  CliProblem problem = CliProblem::UnknownOption;
  std::string subject;
  std::string detail;
};

// One line, without "celunova: " and without the newline.
std::string cliErrorText(CliLanguage language, const CliError& error);
// The line that follows an error: where to read about the options.
std::string cliSeeHelpText(CliLanguage language);

// Where --help tells the user to look; found at run time.
struct HelpPlaces {
  std::string settings;  // the Audira.ini in use
};
std::string helpText(CliLanguage language, const HelpPlaces& places);
std::string versionText(CliLanguage language);

}  // namespace celunova
