// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: the sheet or CSV file to open and the test
// harness options (--console, --keys, --transcript, --screen-out,
// --audio-out, --settings, --now).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "platform/cli_messages.h"

namespace celunova {

enum class ConsoleKind { Default, Window, Terminal, Script };

struct CommandLine {
  ConsoleKind console = ConsoleKind::Default;
  std::string keysFile;  // "-" for standard input
  std::string transcriptFile;
  std::string screenOutFile;
  std::string audioOutFile;
  std::string settingsFile;
  std::optional<DateTime> now;
  std::vector<std::string> files;  // cp1252
  bool help = false;
  bool version = false;
};

// False with the reason for a bad option.
bool parseCommandLine(int argc, char** argv, CommandLine& out, CliError& error);

}  // namespace celunova
