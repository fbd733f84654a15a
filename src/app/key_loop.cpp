// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/key_loop.h"

#include "app/app_hooks.h"
#include "app/block_fill.h"
#include "app/cell_commands.h"
#include "app/cell_edit.h"
#include "app/cell_search.h"
#include "app/cell_speech.h"
#include "app/cursor_moves.h"
#include "app/formula_assistant.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/number_text.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "app/structural_edits.h"
#include "console/console.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "speech/speech.h"
#include "text/blanks.h"
#include "widgets/widget_hooks.h"

namespace celunova {

void KeyLoop::mainLoop() {
  p_.messages.statusMessage("PLINIFUN");
  for (;;) {
    if (!p_.console.keyPressed() && p_.view.redrawNeeded) p_.display.redrawSheet();
    handleKey(p_.console.readKey());
  }
}

void KeyLoop::handleKey(uint8_t key) {
  SheetView& view = p_.view;
  switch (key) {
    case 0:
      handleExtendedKey();
      showCellOnEditLine();
      return;
    case 3:
      view.copySource = view.cursor;
      p_.speech.playClick();
      return;
    case 8:
      p_.moves.cursorLeft();
      return;
    case 9:
      p_.moves.cursorRight();
      return;
    case 11:
    case 12:
      p_.cells.speakCellName();
      return;
    case 24:
      addCellToPending();
      return;
    case 32:
      p_.cells.speakCell(view.cursor);
      return;
    default:
      handleCommandKey(key);
      return;
  }
}

void KeyLoop::handleCommandKey(uint8_t key) {
  switch (key) {
    case 2:
      c_.menus.blockMenu();
      p_.messages.sayMessage("PLEDITAN");
      return;
    case 10:
      c_.edits.insertRow();
      return;
    case 13:
      editCursorCell();
      return;
    case 17:
      c_.blockFill.numberBlock();
      return;
    case 18:
      p_.engine.recalcAll();
      p_.speech.playClick();
      return;
    case 22:
      c_.entry.pasteCopiedCell();
      return;
    case 26:
      c_.entry.storePendingEntry();
      return;
    case 27:
      c_.menus.finishMenu();
      p_.messages.sayMessage("PLEDITAN");
      return;
    case 47:
      c_.menus.mainMenu();
      return;
    default:
      break;
  }
  if (key < 32) {
    p_.speech.playClick();
  } else if (p_.sheet.cellExists(p_.view.cursor)) {
    // An existing cell changes only through Enter.
    p_.speech.playClick();
  } else {
    p_.console.pushKey(key);
    editCursorCell();
  }
}

void KeyLoop::editCursorCell() {
  const int key = c_.entry.editCell(p_.view.cursor);
  if (key == 13 || key == 27 || key == 0) return;
  if (key >= 32 && key <= 255) {
    // An extended key ended the entry: it acts as if pressed after it.
    p_.speech.flushKeys();
    p_.console.pushKey(0);
    p_.console.pushKey(static_cast<uint8_t>(key));
  } else if (key > 0 && key < 32) {
    handleKey(static_cast<uint8_t>(key));
  }
}

void KeyLoop::handleExtendedKey() {
  handleExtendedCode(p_.console.readKey());
}

void KeyLoop::handleExtendedCode(uint8_t code) {
  const SheetView& view = p_.view;
  CursorMoves& moves = p_.moves;
  switch (code) {
    case 59:
      p_.cells.speakCell(view.cursor);
      break;
    case 60:
      runHook(p_.hooks.saveCommand, p_.messages);
      break;
    case 61:
      runHook(p_.hooks.readCommand, p_.messages);
      break;
    case 62:
      toggleCellNameAnnouncement();
      break;
    case 63:
      c_.search.searchCell(SearchRepeat::No);
      break;
    case 64:
    case 82:
      c_.edits.insertRow();
      break;
    case 65:
      c_.edits.removeRow();
      break;
    case 66:
      p_.speech.speakTime();
      break;
    case 67:
      c_.menus.mainMenu();
      break;
    case 69:
      c_.assistant.formulaAssistant();
      break;
    case 70:
      openCursorCellLink();
      break;
    case 71:
      moves.goRowStart();
      break;
    case 72:
      moves.cursorUp();
      break;
    case 73:
      moves.pageUp();
      break;
    case 75:
      moves.cursorLeft();
      break;
    case 77:
      moves.cursorRight();
      break;
    case 79:
      moves.goRowEnd();
      break;
    case 80:
      moves.cursorDown();
      break;
    case 81:
      moves.pageDown();
      break;
    case 83:
      deleteCursorCell();
      break;
    case 94:
      p_.cells.speakRowFrom(view.cursor);
      break;
    case 96:
      c_.cellCommands.goToCell();
      break;
    case 98:
      c_.search.searchCell(SearchRepeat::Yes);
      break;
    case 99:
      c_.edits.insertColumn();
      break;
    case 100:
      c_.edits.removeColumn();
      break;
    case 101:
      p_.speech.speakDate();
      break;
    case 102:
      if (p_.widgetHooks.screenReview) p_.widgetHooks.screenReview();
      break;
    case 104:
      p_.cells.speakSheetFrom(view.cursor);
      break;
    case 118:
      moves.goLastRow();
      break;
    case 132:
      moves.goFirstCell();
      break;
    default:
      break;
  }
}

void KeyLoop::deleteCursorCell() {
  p_.sheet.deleteCell(p_.view.cursor);
  p_.engine.recalcAll();
  p_.messages.statusMessage("PLLIMPA");
}

void KeyLoop::openCursorCellLink() {
  const TCELULA* cell = p_.sheet.cellAt(p_.view.cursor);
  if (!cell) return;
  const std::string_view name = trimBlanks(cell->text);
  if (!name.empty()) p_.speech.openLink(name);
}

void KeyLoop::toggleCellNameAnnouncement() {
  SheetView& view = p_.view;
  view.announceCellName = !view.announceCellName;
  const int tones = view.announceCellName ? 3 : 1;
  for (int i = 0; i < tones; ++i)
    p_.speech.playClick();
}

void KeyLoop::showCellOnEditLine() {
  Console& console = p_.console;
  const int x = console.whereX();
  const int y = console.whereY();
  const TCELULA* cell = p_.sheet.cellAt(p_.view.cursor);
  const std::string text = cell ? cell->text.substr(0, 80) : std::string();
  console.gotoXY(1, 3);
  console.clearToEndOfLine();
  console.writeText(text);
  console.gotoXY(x, y);
  if (!trimBlanks(text).empty() && p_.widgetHooks.showInMagnifier) {
    p_.widgetHooks.showInMagnifier(text, 1);
  } else {
    console.repaintWindow();
  }
}

void KeyLoop::addCellToPending() {
  SheetView& view = p_.view;
  view.pendingEntry += Sheet::cellName(view.cursor) + " ";
  p_.speech.playClick();
  p_.cells.speakCellName();
}

}  // namespace celunova
