// SPDX-License-Identifier: GPL-3.0-or-later
// The one key loop that runs for the whole program: it reads key bytes and
// dispatches each to its operation (main table for single bytes, extended
// table after a 0). Some keys hand a byte back to the queue so that it is
// handled as if just pressed (a typed first character, a key that ended an
// entry).
#pragma once

#include <cstdint>

#include "app/ui_parts.h"

namespace celunova {

class CellCommands;
class ChangeReport;
class CellEdit;
class CellSearch;
class BlockFill;
class FormulaAssistant;
class FormulaSpeech;
class HeaderSpeech;
class Menus;
class Recovery;
class StructuralEdits;
class WhereAmI;
class UndoCommands;
class UndoHistory;

struct KeyCommands {
  CellEdit& entry;
  CellCommands& cellCommands;
  CellSearch& search;
  Menus& menus;
  BlockFill& blockFill;
  StructuralEdits& edits;
  FormulaAssistant& assistant;
  FormulaSpeech& formulas;
  HeaderSpeech& headers;
  ChangeReport& valueChanges;
  Recovery& recovery;
  WhereAmI& whereAmI;
  UndoHistory& history;
  UndoCommands& undo;
};

class KeyLoop {
 public:
  KeyLoop(UiParts parts, KeyCommands commands) : p_(parts), c_(commands) {}

  [[noreturn]] void mainLoop();
  // One key as the user pressed it: a step of the undo history.
  void runKey(uint8_t key);
  void handleKey(uint8_t key);
  // The code that follows 0 in the key queue.
  void handleExtendedKey(uint8_t code);
  void showCellOnEditLine();
  void addCellToPending();

 private:
  void handleExtendedCode(uint8_t code);
  // Ctrl+Alt with a letter: what is read aloud beyond the cell's value.
  bool handleReadAloudCode(uint8_t code);
  // The rest of the table: menus, entry and the commands of control keys.
  void handleCommandKey(uint8_t key);
  void editCursorCell();
  void deleteCursorCell();
  void openCursorCellLink();
  void openUserGuide();
  void toggleCellNameAnnouncement();

  UiParts p_;
  KeyCommands c_;
};

}  // namespace celunova
