// SPDX-License-Identifier: GPL-3.0-or-later
// Commands the sheet's keys and menus reach that other modules provide: the
// file commands around the sheet, CSV, XLSX and ODS formats, the block's musical
// rendering, and the end of the program. App fills them in; a command that is
// not there answers "Função não implementada". Screen review (Ctrl+F9) is the
// widgets' hook.
#pragma once

#include <functional>
#include <string>

namespace celunova {

class Messages;

// Whether the user is asked first before the sheet is dropped for a new one.
enum class AskFirst : bool { No, Yes };

struct AppHooks {
  // File commands (F2, F3 and the file menu).
  std::function<void()> saveCommand;
  std::function<void()> readCommand;    // a sheet file
  std::function<void()> importCommand;  // a CSV file
  std::function<void()> exportTxt;
  std::function<void()> exportCsv;  // to the sheet's file name
  std::function<void()> importXlsx;
  std::function<void()> exportXlsx;
  std::function<void()> importOds;
  std::function<void()> exportOds;
  std::function<void()> renameSheet;  // asks a new file name; the file on disk stays
  // Saves to the given file name; false after the failure was reported.
  std::function<bool(const std::string& fileName)> saveSheet;
  // A new empty sheet.
  std::function<void(AskFirst ask)> newSheet;
  // Block menu X.
  std::function<void()> musicalizeBlock;
  // Ends the process (speech shut down, window closed).
  std::function<void()> endProgram;
};

// Runs the hook, or reports "Função não implementada" on the status row when it is not set.
void runHook(const std::function<void()>& hook, Messages& messages);

}  // namespace celunova
