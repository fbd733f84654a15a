// SPDX-License-Identifier: GPL-3.0-or-later
// Chooses and builds the console backend and its clock from the command line.
#pragma once

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/console_backend.h"
#include "platform/command_line.h"

namespace celunova {

struct ConsolePlatform {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<ConsoleBackend> backend;
  ConsoleKind kind = ConsoleKind::Terminal;
};

// False with the reason when the backend cannot be had (a bad key script, for one).
bool makeConsolePlatform(const CommandLine& commandLine, ConsolePlatform& out, CliError& error);

}  // namespace celunova
