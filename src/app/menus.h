// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of option menus: the main menu (F9, "/") leads to the cell, block,
// sheet, file and finish menus; each runs at most one command.
#pragma once

#include "app/menu_choice.h"
#include "app/ui_parts.h"

namespace celunova {

class BlockFill;
class BlockOperations;
class CellCommands;
class CellSearch;
class StructuralEdits;
class UndoHistory;
class VoiceChoice;

struct MenuCommands {
  CellCommands& cellCommands;
  CellSearch& search;
  BlockOperations& blocks;
  BlockFill& blockFill;
  StructuralEdits& edits;
  VoiceChoice& voices;
  UndoHistory& history;
};

class Menus {
 public:
  Menus(UiParts parts, MenuCommands commands) : p_(parts), c_(commands), choice_(parts) {}

  void mainMenu();
  void cellMenu();
  void blockMenu();
  void sheetMenu();
  void fileMenu();
  void finishMenu();

 private:
  // Esc and unknown letters of a sub-menu.
  void otherChoice(uint8_t choice);
  void endProgram();
  void saveAndEnd();

  UiParts p_;
  MenuCommands c_;
  MenuChoice choice_;
};

}  // namespace celunova
