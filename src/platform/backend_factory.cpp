// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend_factory.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "console/key_script.h"
#include "platform/real_clock.h"
#include "platform/script_console.h"
#include "platform/sdl_window_backend.h"
#include "platform/terminal_console.h"

namespace celunova {
namespace {

// Builds the clock and the console backend that the command line asks for, or fills in the error
// that says why not. A script request goes to makeScript, which reads and parses the keys before
// it touches the output; other requests try a window first where that applies and then the
// terminal. The clock is made before the backend, since the script and window backends are handed
// it when they are built.
bool readAll(const std::string& path, std::string& text) {
  std::ostringstream bytes;
  if (path == "-") {
    bytes << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes << in.rdbuf();
  }
  // An empty input makes the stream insertion fail, but str() still gives an empty text, so it
  // counts as read.
  text = bytes.str();
  return true;
}

bool makeScript(const CommandLine& commandLine, ConsolePlatform& out, CliError& error) {
  std::string text;
  if (!readAll(commandLine.keysFile, text)) {
    error = {CliProblem::CannotReadKeys, commandLine.keysFile};
    return false;
  }
  KeyScript script;
  std::string why;
  if (!parseKeyScript(text, script, why)) {
    error = {CliProblem::BadKeyScript, commandLine.keysFile, why};
    return false;
  }
  auto clock = std::make_unique<VirtualClock>();
  out.backend = std::make_unique<ScriptConsole>(std::move(script), *clock);
  // Moving the pointer leaves the clock object where it is, so what the backend was given above
  // stays valid.
  out.clock = std::move(clock);
  out.kind = ConsoleKind::Script;
  return true;
}

}  // namespace

bool makeConsolePlatform(const CommandLine& commandLine, ConsolePlatform& out, CliError& error) {
  if (commandLine.console == ConsoleKind::Script) return makeScript(commandLine, out, error);
  out.clock = std::make_unique<RealClock>();
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Keeps its default value when no window is tried, and goes into the NoConsole error like that.
  ConsoleGap noWindow;
  if (commandLine.console == ConsoleKind::Window ||
      (commandLine.console == ConsoleKind::Default && display)) {
    out.backend = makeSdlWindowBackend(*out.clock, noWindow);
    if (out.backend) {
      out.kind = ConsoleKind::Window;
      return true;
    }
    // Only an explicit window request ends here; the default choice goes on to the terminal and
    // keeps noWindow for the final error.
    if (commandLine.console == ConsoleKind::Window) {
      error = CliError(CliProblem::NoWindow, {noWindow});
      return false;
    }
  }
  // Without a terminal there would be nothing to read keys from, and the
  // program would wait for ever, unseen and unheard.
  ConsoleGap noTerminal;
  if (!TerminalConsole::available(noTerminal)) {
    error = commandLine.console == ConsoleKind::Terminal
                ? CliError(CliProblem::NoTerminal, {noTerminal})
                : CliError(CliProblem::NoConsole, {noWindow, noTerminal});
    return false;
  }
  out.backend = std::make_unique<TerminalConsole>();
  out.kind = ConsoleKind::Terminal;
  return true;
}

}  // namespace celunova
