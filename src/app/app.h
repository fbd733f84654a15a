// SPDX-License-Identifier: MIT
// The spreadsheet program above the console and the speech layer: it owns
// the sheet and every user-interface module, runs the start-up sequence and
// the one key loop. main builds the platform services and hands them in.
#pragma once

#include <string>
#include <vector>

#include "app/cell_speech.h"
#include "app/cursor_moves.h"
#include "app/key_loop.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_events_adapter.h"
#include "sheet/sheet.h"

namespace celunova {

class Console;
class Settings;
class Speech;

class App {
 public:
  App(Settings& settings, Console& console, Speech& speech);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up, then the key loop; the program ends inside the loop.
  [[noreturn]] void run(const std::vector<std::string>& args);

  void startUp(const std::vector<std::string>& args);
  void newSheet(bool silent);
  [[noreturn]] void shutDown();

  Sheet& sheet() { return sheet_; }

 private:
  Settings& settings_;
  Console& console_;
  Speech& speech_;
  Messages messages_;
  SheetEventsAdapter events_;
  Sheet sheet_;
  SheetDisplay display_;
  CellSpeech cells_;
  CursorMoves moves_;
  KeyLoop loop_;
};

}  // namespace celunova
