// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menus.h"

#include "app/app_hooks.h"
#include "app/block_fill.h"
#include "app/block_operations.h"
#include "app/cell_commands.h"
#include "app/cell_search.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "app/structural_edits.h"
#include "app/undo_history.h"
#include "app/voice_choice.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {
namespace {

// Holds the option menus as data and dispatches the letter chosen in each to the object or hook
// that does the work. mainMenu reads a letter, runs one sub-menu or the voice choice, and on
// return redraws the cursor's row and clears the prompt, so the sub-menus leave that tidying to
// it. Commands that change cells tell the undo history their kind first and act second. Work
// supplied from elsewhere, such as reading, saving or playing the block, goes through hooks.
const MenuSpec kMainMenu{"PLQUALOP",
                         15,
                         16,
                         5,
                         {"PLGAJU01", "PLGAJU02", "PLGAJU03", "PLGAJU04", "PLGAJU08", "PLGAJU35"},
                         "cbpafv",
                         key::kEsc};
// Options and letters pair by position, so inserting an option means inserting its letter at the
// same place. Here the fifth option, PLGAJ11E, answers to '$' and the last, PLGAJ14C, to 'v'.
const MenuSpec kCellMenu{"PLQUALCL",
                         22,
                         9,
                         5,
                         {"PLGAJU09", "PLGAJU10", "PLGAJU11", "PLGAJU13", "PLGAJ11E", "PLGAJU14",
                          "PLGAJ14A", "PLGAJ14B", "PLGAJ14C"},
                         "acml$jirv",
                         key::kEsc};
// Twelve options, twelve letters. They are written in lower case, but readChoice returns them in
// upper case, so the cases of the switch must be capitals.
const MenuSpec kBlockMenu{"PLQUALBL",
                          18,
                          12,
                          5,
                          {"PLGAJU15", "PLGAJU16", "PLGAJU09", "PLGAJU10", "PLGAJU11", "PLGAJ11A",
                           "PLGAJ11B", "PLGAJ11C", "PLGAJ11D", "PLGAJ11E", "PLGAJU14", "PLGAJU34"},
                          "ifacmdotn$jx",
                          key::kEsc};
const MenuSpec kSheetMenu{"PLQUALPL",
                          30,
                          14,
                          5,
                          {"PLGAJU17", "PLGAJU18", "PLGAJU19", "PLGAJU20", "PLGAJU21", "PLGAJU23"},
                          "nicrkp",
                          key::kEsc};
// The exchange with the office suites follows the letters of old.
const MenuSpec kFileMenu{"PLQUALAR",
                         20,
                         12,
                         5,
                         {"PLGAJU24", "PLGAJU25", "PLGAJ25A", "PLGAJU26", "PLGAJU27", "PLGAJU28",
                          "PLGAJ28A", "PLGAJ28B", "PLGAJ28C", "PLGAJ28D"},
                         "lgtriexsod",
                         key::kEsc};
// The third letter, 'd', leaves without ending: finishMenu treats it as Esc.
const MenuSpec kFinishMenu{"PLQUALFI", 50,       6, 5, {"PLGAJU31", "PLGAJU32", "PLGAJU33"},
                           "asd",      key::kEsc};

// Time in milliseconds between the message that the sheet was saved and the closing message that
// replaces it on row 25.
constexpr int kPauseBeforeEndMs = 250;

}  // namespace

// Receives whatever a sub-menu's switch did not match. Esc, typed or given by leaving the list, is
// reported as a cancellation and pending keys are flushed. Any other value, including the 0 that
// readChoice gives for an unused extended key, is reported as an invalid option.
void Menus::otherChoice(uint8_t choice) {
  if (choice == key::kEsc) {
    p_.messages.statusMessage("PLDESIS");
    p_.speech.flushKeys();
  } else {
    p_.messages.statusMessage("PLOPINV");
  }
}

void Menus::mainMenu() {
  const uint8_t choice = choice_.readChoice(kMainMenu);
  // Row 25 is cleared before the dispatch, so a message left by an earlier command does not stay
  // beside the new one, and what the chosen command writes there survives the return.
  p_.messages.statusMessage();
  switch (choice) {
    case 'C':
      cellMenu();
      break;
    case 'B':
      blockMenu();
      break;
    case 'P':
      sheetMenu();
      break;
    case 'A':
      fileMenu();
      break;
    case 'F':
      finishMenu();
      break;
    case 'V':
      c_.voices.chooseVoice();
      break;
    case key::kEsc:
      p_.messages.statusMessage("PLDESIS");
      p_.messages.sayMessage("PLEDITAN");
      break;
    default:
      p_.messages.statusMessage("PLOPINV");
      break;
  }
  // The row is taken from the cursor after the command has run, so a command that moved the cursor
  // gets its new row drawn.
  p_.display.drawRow(p_.view.cursor.row);
  p_.messages.promptMessage();
  // Esc at the main menu has already said this phrase in its own case; the test keeps it from
  // being said twice. Esc inside a sub-menu leaves `choice` at the main menu's letter, so the
  // phrase is still said here.
  if (choice != key::kEsc) p_.messages.sayMessage("PLEDITAN");
}

// In each case that calls the history, that call stands before the operation, and a new changing
// command should keep this order. 'V' goes to a cell without a history call.
void Menus::cellMenu() {
  CellCommands& cell = c_.cellCommands;
  const uint8_t choice = choice_.readChoice(kCellMenu);
  switch (choice) {
    case 'A':
      c_.history.command(UndoKind::kClear);
      cell.clearCurrentCell();
      break;
    case 'C':
      c_.history.command(UndoKind::kCellCopy);
      cell.copyCellToBlock();
      break;
    case 'M':
      c_.history.command(UndoKind::kCellMove);
      cell.moveCellTo();
      break;
    case 'L':
      c_.history.command(UndoKind::kWidth);
      cell.setColumnWidth();
      break;
    case '$':
      c_.history.command(UndoKind::kCellFormat);
      cell.setCellFormat();
      break;
    case 'J':
      c_.history.command(UndoKind::kCellJustify);
      cell.setCellJustify();
      break;
    // 'I' and 'R' work on the column through the structural edits, not through the cell commands
    // as the other letters do.
    case 'I':
      c_.history.command(UndoKind::kCellInsert);
      c_.edits.insertInColumn();
      break;
    case 'R':
      c_.history.command(UndoKind::kCellRemove);
      c_.edits.removeFromColumn();
      break;
    case 'V':
      cell.goToCell();
      break;
    default:
      otherChoice(choice);
      break;
  }
}

// Marking the start or end, unmarking and playing the block make no history call; the other
// commands do. Mind the letters: 'D' removes only the marks, while 'A' erases the block.
void Menus::blockMenu() {
  BlockOperations& blocks = c_.blocks;
  const uint8_t choice = choice_.readChoice(kBlockMenu);
  switch (choice) {
    case 'I':
      blocks.markBlockStart();
      break;
    case 'F':
      blocks.markBlockEnd();
      break;
    case 'A':
      c_.history.command(UndoKind::kBlockErase);
      blocks.eraseBlock();
      break;
    case 'C':
      c_.history.command(UndoKind::kBlockCopy);
      blocks.copyBlock();
      break;
    case 'M':
      c_.history.command(UndoKind::kBlockMove);
      blocks.moveBlock();
      break;
    case 'D':
      blocks.unmarkBlock();
      break;
    case 'O':
      c_.history.command(UndoKind::kBlockSort);
      blocks.sortBlock();
      break;
    case 'T':
      c_.history.command(UndoKind::kBlockValues);
      blocks.textualizeBlock();
      break;
    case 'N':
      c_.history.command(UndoKind::kBlockNumber);
      c_.blockFill.numberBlock();
      break;
    case '$':
      c_.history.command(UndoKind::kBlockFormat);
      c_.blockFill.formatBlock();
      break;
    case 'J':
      c_.history.command(UndoKind::kBlockJustify);
      c_.blockFill.justifyBlock();
      break;
    case 'X':
      runHook(p_.hooks.musicalizeBlock, p_.messages);
      break;
    default:
      otherChoice(choice);
      break;
  }
}

void Menus::sheetMenu() {
  const uint8_t choice = choice_.readChoice(kSheetMenu);
  switch (choice) {
    case 'N':
      c_.history.command(UndoKind::kNewSheet);
      // This hook takes an argument, so it is tested and called here instead of through runHook.
      // AskFirst::Yes is passed on this path, and a hook that is not set gives the "PLNAOIMP"
      // message.
      if (p_.hooks.newSheet) {
        p_.hooks.newSheet(AskFirst::Yes);
      } else {
        p_.messages.statusMessage("PLNAOIMP");
      }
      break;
    case 'I':
      c_.history.command(UndoKind::kRowInsert);
      c_.edits.insertRow();
      break;
    case 'C':
      c_.history.command(UndoKind::kColumnInsert);
      c_.edits.insertColumn();
      break;
    case 'R':
      c_.history.command(UndoKind::kRowRemove);
      c_.edits.removeRow();
      break;
    case 'K':
      c_.history.command(UndoKind::kColumnRemove);
      c_.edits.removeColumn();
      break;
    case 'P':
      c_.search.searchCell(SearchRepeat::No);
      break;
    default:
      otherChoice(choice);
      break;
  }
}

// Commands that bring data in (L, I, X, O) call the history before their hook; saving, exporting
// and renaming do not. The three imports share one undo kind, whatever the format.
void Menus::fileMenu() {
  const AppHooks& hooks = p_.hooks;
  const uint8_t choice = choice_.readChoice(kFileMenu);
  switch (choice) {
    case 'L':
      c_.history.command(UndoKind::kLoad);
      runHook(hooks.readCommand, p_.messages);
      break;
    case 'G':
      runHook(hooks.saveCommand, p_.messages);
      break;
    case 'T':
      runHook(hooks.exportTxt, p_.messages);
      break;
    case 'R':
      runHook(hooks.renameSheet, p_.messages);
      break;
    case 'I':
      c_.history.command(UndoKind::kImport);
      runHook(hooks.importCommand, p_.messages);
      break;
    case 'E':
      runHook(hooks.exportCsv, p_.messages);
      break;
    case 'X':
      c_.history.command(UndoKind::kImport);
      runHook(hooks.importXlsx, p_.messages);
      break;
    case 'S':
      runHook(hooks.exportXlsx, p_.messages);
      break;
    case 'O':
      c_.history.command(UndoKind::kImport);
      runHook(hooks.importOds, p_.messages);
      break;
    case 'D':
      runHook(hooks.exportOds, p_.messages);
      break;
    default:
      otherChoice(choice);
      break;
  }
}

void Menus::finishMenu() {
  // ClearBeforeList::Yes wipes the prompt rows as soon as a key arrives, before the popup opens.
  const uint8_t choice = choice_.readChoice(kFinishMenu, ClearBeforeList::Yes);
  switch (choice) {
    case 'A':
      endProgram();
      break;
    case 'S':
      saveAndEnd();
      break;
    // Passing Esc gives the same cancellation message and key flush as a real Esc, so the letter,
    // the list option and the key all end alike.
    case 'D':
      otherChoice(key::kEsc);
      break;
    default:
      otherChoice(choice);
      break;
  }
}

// The closing message is given before the hook runs, so it does not depend on what the hook does.
// Without a hook only the message is given and control returns to the caller.
void Menus::endProgram() {
  p_.messages.statusMessage("PLFIM");
  if (p_.hooks.endProgram) p_.hooks.endProgram();
}

// The program ends only after the save hook has returned true. A failed save, or a missing hook,
// reports and returns to the menu with the program still running.
void Menus::saveAndEnd() {
  const bool saved = p_.hooks.saveSheet ? p_.hooks.saveSheet(p_.view.fileName) : false;
  // With no hook both messages are given in turn: the second replaces this one on row 25.
  if (!p_.hooks.saveSheet) p_.messages.statusMessage("PLNAOIMP");
  if (!saved) {
    p_.messages.statusMessage("PLNAOSAI");
    return;
  }
  p_.messages.statusMessage("PLARMDIS");
  // endProgram writes on the same row 25, so without the pause the saved message would be replaced
  // at once.
  p_.console.delay(kPauseBeforeEndMs);
  endProgram();
}

}  // namespace celunova
