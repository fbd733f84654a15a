// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/key_loop.h"

#include <utility>

#include "app/app_hooks.h"
#include "app/block_fill.h"
#include "app/cell_commands.h"
#include "app/cell_edit.h"
#include "app/cell_search.h"
#include "app/cell_speech.h"
#include "app/change_report.h"
#include "app/cursor_moves.h"
#include "app/formula_assistant.h"
#include "app/formula_speech.h"
#include "app/header_speech.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/number_text.h"
#include "app/recovery.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "app/structural_edits.h"
#include "app/undo_commands.h"
#include "app/undo_history.h"
#include "app/where_am_i.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "settings/suite_folder.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "speech/speech.h"
#include "text/blanks.h"
#include "text/cp1252.h"
#include "widgets/widget_hooks.h"

namespace celunova {

// Reads keys for ever and turns each into one command. runKey brackets a key for the undo history;
// handleKey and handleCommandKey share the single-byte keys, while a leading kExtended byte brings
// in a second one for handleExtendedKey, which also refreshes the edit line. An entry may end on a
// key that is itself a command, and editCursorCell then sends it back through the same tables.
void KeyLoop::mainLoop() {
  p_.messages.statusMessage("PLINIFUN");
  for (;;) {
    // Drawing waits until no key is queued, so a run of typed-ahead keys is handled without a
    // redraw by this loop between them.
    if (!p_.console.keyPressed() && p_.view.redrawNeeded) p_.display.redrawSheet();
    // Runs once per pass before the read, even when a key is already waiting.
    c_.recovery.whileIdle();
    const uint8_t key = p_.console.readKey();
    // A system voice may still be speaking the last answer; the key cuts it
    // short, as a key cuts the built-in voice.
    p_.speech.stopSpeech();
    runKey(key);
  }
}

// The step covers everything the key sets off, including a second key that editCursorCell
// dispatches: that one goes to handleKey or handleExtendedKey, not back here, so no step is opened
// inside another.
void KeyLoop::runKey(uint8_t key) {
  c_.history.beginKey();
  handleKey(key);
  c_.history.endKey();
}

void KeyLoop::handleKey(uint8_t key) {
  SheetView& view = p_.view;
  switch (key) {
    case key::kExtended:
      // The second byte must be taken here, or the next pass would handle it as a key of its own.
      handleExtendedKey(p_.console.readKey());
      return;
    case key::kCtrlC:
      // Only the place is noted, not the content of the cell.
      view.copySource = view.cursor;
      p_.speech.playClickKeepingKeys();
      return;
    case key::kBackspace:
      p_.moves.cursorLeft();
      return;
    case key::kTab:
      p_.moves.cursorRight();
      return;
    case key::kCtrlK:
    case key::kCtrlL:
      p_.cells.speakCellName();
      return;
    case key::kCtrlX:
      addCellToPending();
      return;
    case key::kSpace:
      p_.cells.speakCell(view.cursor);
      return;
    default:
      handleCommandKey(key);
      return;
  }
}

void KeyLoop::handleCommandKey(uint8_t key) {
  switch (key) {
    case key::kCtrlB:
      c_.menus.blockMenu();
      p_.messages.sayMessage("PLEDITAN");
      return;
    case key::kCtrlEnter:
      // The history learns the kind before the sheet is touched; the other commands here that name
      // an UndoKind keep this order.
      c_.history.command(UndoKind::kRowInsert);
      c_.edits.insertRow();
      return;
    case key::kEnter:
      editCursorCell();
      return;
    case key::kCtrlQ:
      c_.history.command(UndoKind::kBlockNumber);
      c_.blockFill.numberBlock();
      return;
    case key::kCtrlR:
      p_.engine.recalcAll();
      p_.speech.playClickKeepingKeys();
      return;
    case key::kCtrlV:
      c_.history.command(UndoKind::kEntry);
      c_.entry.pasteCopiedCell();
      return;
    case key::kCtrlZ:
      c_.history.command(UndoKind::kEntry);
      c_.entry.storePendingEntry();
      return;
    case key::kCtrlO:
      c_.whereAmI.sayWhereAmI();
      return;
    case key::kEsc:
      c_.menus.finishMenu();
      p_.messages.sayMessage("PLEDITAN");
      return;
    case '/':
      c_.menus.mainMenu();
      return;
    default:
      break;
  }
  // Control keys without a command only click. Printable keys click on an existing cell and start
  // an entry on a free one.
  if (key < key::kSpace) {
    p_.speech.playClick();
  } else if (p_.sheet.cellExists(p_.view.cursor)) {
    // An existing cell changes only through Enter.
    p_.speech.playClick();
  } else {
    // The entry starts with this key, read before any typed after it.
    p_.console.unreadKey(key);
    editCursorCell();
  }
}

void KeyLoop::editCursorCell() {
  // Entries opened by Enter and by a typed character both come through here, so both are filed as
  // kEntry.
  c_.history.command(UndoKind::kEntry);
  // entryStarting and entryEnded enclose the edit as a pair; a return placed between them would
  // leave the change report without its end.
  c_.valueChanges.entryStarting();
  const int key = c_.entry.editCell(p_.view.cursor);
  c_.valueChanges.entryEnded();
  // These endings are complete in themselves; any other value is a key that still has to act.
  if (key == key::kEnter || key == key::kEsc || key == key::kExtended) return;
  // The range tells the tables apart: from space up to 255 the value is an extended code, such as
  // 80 for Down, and between kExtended and space it is a control key. Values outside both ranges
  // are dropped.
  if (key >= key::kSpace && key <= 255) {
    // An extended key ended the entry: it acts now, before the keys typed after it.
    handleExtendedKey(static_cast<uint8_t>(key));
  } else if (key > key::kExtended && key < key::kSpace) {
    handleKey(static_cast<uint8_t>(key));
  }
}

// The edit line is rewritten after every extended code, even one without a command, because the
// cursor or its cell may have changed.
void KeyLoop::handleExtendedKey(uint8_t code) {
  handleExtendedCode(code);
  showCellOnEditLine();
}

// Returns true when the code was one of its own, which keeps handleExtendedCode from looking it up
// in the main table.
bool KeyLoop::handleReadAloudCode(uint8_t code) {
  switch (code) {
    case extended::kAltF:
      c_.formulas.speakFormulaWords();
      return true;
    case extended::kAltS:
      c_.formulas.spellCellText();
      return true;
    case extended::kAltT:
      c_.headers.toggle();
      return true;
    case extended::kAltL:
      c_.headers.takeCursorAsCorner();
      return true;
    case extended::kAltM:
      c_.valueChanges.speakChanges();
      return true;
    default:
      return false;
  }
}

void KeyLoop::handleExtendedCode(uint8_t code) {
  if (handleReadAloudCode(code)) return;
  // A reference, not a copy, so it keeps showing the current cursor.
  const SheetView& view = p_.view;
  CursorMoves& moves = p_.moves;
  switch (code) {
    case extended::kF1:
      p_.cells.speakCell(view.cursor);
      break;
    case extended::kF2:
      runHook(p_.hooks.saveCommand, p_.messages);
      break;
    case extended::kF3:
      c_.history.command(UndoKind::kLoad);
      runHook(p_.hooks.readCommand, p_.messages);
      break;
    case extended::kF4:
      toggleCellNameAnnouncement();
      break;
    case extended::kF5:
      // Ctrl+F5 calls the same search with SearchRepeat::Yes.
      c_.search.searchCell(SearchRepeat::No);
      break;
    case extended::kF6:
    case extended::kInsert:
      c_.history.command(UndoKind::kRowInsert);
      c_.edits.insertRow();
      break;
    case extended::kF7:
      c_.history.command(UndoKind::kRowRemove);
      c_.edits.removeRow();
      break;
    case extended::kF8:
      p_.speech.speakTime();
      break;
    case extended::kF9:
      c_.menus.mainMenu();
      break;
    case extended::kF11:
      c_.history.command(UndoKind::kEntry);
      c_.assistant.formulaAssistant();
      break;
    case extended::kF12:
      openCursorCellLink();
      break;
    case extended::kHome:
      moves.goRowStart();
      break;
    case extended::kUp:
      moves.cursorUp();
      break;
    case extended::kPgUp:
      moves.pageUp();
      break;
    case extended::kLeft:
      moves.cursorLeft();
      break;
    case extended::kRight:
      moves.cursorRight();
      break;
    case extended::kEnd:
      moves.goRowEnd();
      break;
    case extended::kDown:
      moves.cursorDown();
      break;
    case extended::kPgDn:
      moves.pageDown();
      break;
    case extended::kDelete:
      deleteCursorCell();
      break;
    case extended::kCtrlF1:
      p_.cells.speakRowFrom(view.cursor);
      break;
    case extended::kCtrlF3:
      c_.cellCommands.goToCell();
      break;
    case extended::kCtrlF5:
      c_.search.searchCell(SearchRepeat::Yes);
      break;
    case extended::kCtrlF6:
      c_.history.command(UndoKind::kColumnInsert);
      c_.edits.insertColumn();
      break;
    case extended::kCtrlF7:
      c_.history.command(UndoKind::kColumnRemove);
      c_.edits.removeColumn();
      break;
    case extended::kCtrlF8:
      p_.speech.speakDate();
      break;
    case extended::kCtrlF9:
      p_.widgetHooks.screenReview();
      break;
    case extended::kCtrlF11:
      p_.cells.speakSheetFrom(view.cursor);
      break;
    case extended::kCtrlF12:
      openUserGuide();
      break;
    case extended::kCtrlPgDn:
      moves.goLastRow();
      break;
    case extended::kCtrlPgUp:
      moves.goFirstCell();
      break;
    case extended::kAltZ:
      // Undo and redo name no UndoKind, unlike the editing commands in this table.
      c_.undo.undo();
      break;
    case extended::kAltY:
      c_.undo.redo();
      break;
    default:
      // An unknown extended code passes without a click, unlike an unknown control key.
      break;
  }
}

void KeyLoop::deleteCursorCell() {
  c_.history.command(UndoKind::kClear);
  p_.sheet.deleteCell(p_.view.cursor);
  // The recalculation follows the removal, so formulas that read the cell are computed without it
  // before the message is given.
  p_.engine.recalcAll();
  p_.messages.statusMessage("PLLIMPA");
}

void KeyLoop::openCursorCellLink() {
  // std::as_const picks the const cellAt, as in showCellOnEditLine: following a link only reads
  // the cell.
  const TCELULA* cell = std::as_const(p_.sheet).cellAt(p_.view.cursor);
  if (!cell) return;
  const std::string_view name = trimBlanks(cell->text);
  // The text goes out without its surrounding blanks; a missing or blank cell gives no answer at
  // all.
  if (!name.empty()) p_.speech.openLink(name);
}

void KeyLoop::openUserGuide() {
  const std::string guide = userGuidePath();
  // Checked first so that a missing guide is announced instead of handing the speech layer a path
  // with no file.
  if (!fileExists(guide)) {
    p_.messages.statusMessage("PLSEMGUI");
    return;
  }
  p_.messages.statusMessage("PLGUIA");
  // The path is UTF-8 and is converted to cp1252 for this call.
  p_.speech.openPage(utf8ToCp1252(guide));
}

void KeyLoop::toggleCellNameAnnouncement() {
  SheetView& view = p_.view;
  view.announceCellName = !view.announceCellName;
  // The new state is told by sound alone: three clicks for on, one for off.
  const int tones = view.announceCellName ? 3 : 1;
  for (int i = 0; i < tones; ++i)
    p_.speech.playClickKeepingKeys();
}

void KeyLoop::showCellOnEditLine() {
  Console& console = p_.console;
  // Writing the edit line moves the console cursor, so its position is kept and put back at the
  // end.
  const int x = console.whereX();
  const int y = console.whereY();
  // Read through the const sheet: a look must not count as a change.
  const TCELULA* cell = std::as_const(p_.sheet).cellAt(p_.view.cursor);
  // At most 80 bytes are shown; with no cell the text is empty, and the line is simply cleared.
  const std::string text = cell ? cell->text.substr(0, 80) : std::string();
  console.gotoXY(1, 3);
  console.clearToEndOfLine();
  console.writeText(text);
  console.gotoXY(x, y);
  // Blank text leaves nothing to magnify, so the window is repainted instead.
  if (!trimBlanks(text).empty()) {
    p_.widgetHooks.magnify(text, 1);
  } else {
    console.repaintWindow();
  }
}

void KeyLoop::addCellToPending() {
  SheetView& view = p_.view;
  // The trailing space keeps the names apart: Ctrl+X on B3 and then on C4 appends "B3 C4 ".
  view.pendingEntry += Sheet::cellName(view.cursor) + " ";
  p_.speech.playClickKeepingKeys();
  p_.cells.speakCellName();
}

}  // namespace celunova
