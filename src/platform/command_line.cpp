// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.h"

#include <string_view>

#include "text/cp1252.h"

namespace celunova {

// Reads the arguments from left to right into out and stops at the first bad one. The rules
// between --console and --keys are checked only after the loop, so the two may come in either
// order. A repeated option replaces its earlier value, while files add up. Nothing in out is
// cleared first: pass a fresh CommandLine, and do not use it after false, as it may be half
// filled.
bool parseCommandLine(int argc, char** argv, CommandLine& out, CliError& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        error = {CliProblem::NeedsValue, std::string(arg)};
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option or a file; it is
      // taken even if it starts with "-".
      target = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option after --help still returns false.
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--console") {
      std::string kind;
      if (!value(kind)) return false;
      if (kind == "window") {
        out.console = ConsoleKind::Window;
      } else if (kind == "terminal") {
        out.console = ConsoleKind::Terminal;
      } else if (kind == "script") {
        out.console = ConsoleKind::Script;
      } else {
        error = {CliProblem::UnknownConsole, kind};
        return false;
      }
    } else if (arg == "--keys") {
      if (!value(out.keysFile)) return false;
    } else if (arg == "--transcript") {
      if (!value(out.transcriptFile)) return false;
    } else if (arg == "--screen-out") {
      if (!value(out.screenOutFile)) return false;
    } else if (arg == "--audio-out") {
      if (!value(out.audioOutFile)) return false;
    } else if (arg == "--settings") {
      if (!value(out.settingsFile)) return false;
    } else if (arg == "--now") {
      std::string text;
      if (!value(text)) return false;
      DateTime t;
      if (!parseIsoDateTime(text.c_str(), t)) {
        error = {CliProblem::BadTime, text};
        return false;
      }
      out.now = t;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      error = {CliProblem::UnknownOption, std::string(arg)};
      return false;
    } else {
      out.files.push_back(utf8ToCp1252(arg));
    }
  }
  // Must come before the checks below: otherwise --keys alone would end as KeysNeedScript.
  if (!out.keysFile.empty() && out.console == ConsoleKind::Default)
    out.console = ConsoleKind::Script;
  if (out.console == ConsoleKind::Script && out.keysFile.empty()) {
    error = CliError(CliProblem::ScriptNeedsKeys);
    return false;
  }
  if (out.console != ConsoleKind::Script && !out.keysFile.empty()) {
    error = CliError(CliProblem::KeysNeedScript);
    return false;
  }
  return true;
}

}  // namespace celunova
