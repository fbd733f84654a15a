// SPDX-License-Identifier: MIT
#include "app/key_loop.h"

#include "app/cell_speech.h"
#include "app/cursor_moves.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "console/console.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {

void KeyLoop::mainLoop() {
  p_.messages.statusMessage("PLINIFUN");
  for (;;) {
    if (!p_.console.keyPressed() && p_.sheet.redrawNeeded) p_.display.redrawSheet();
    handleKey(p_.console.readKey());
  }
}

void KeyLoop::notAvailable() {
  p_.speech.playClick();
}

void KeyLoop::handleKey(uint8_t key) {
  Sheet& sheet = p_.sheet;
  switch (key) {
    case 0:
      handleExtendedKey();
      showCellOnEditLine();
      return;
    case 3:
      sheet.copySrcCol = sheet.curCol;
      sheet.copySrcRow = sheet.curRow;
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
      p_.cells.speakCell(sheet.curCol, sheet.curRow);
      return;
    default:
      break;
  }
  // Enter, the menus (Ctrl+B, Esc, "/"), entries and the commands of the
  // other control keys are connected with the modules that perform them.
  notAvailable();
}

void KeyLoop::handleExtendedKey() {
  handleExtendedCode(p_.console.readKey());
}

void KeyLoop::handleExtendedCode(uint8_t code) {
  Sheet& sheet = p_.sheet;
  CursorMoves& moves = p_.moves;
  switch (code) {
    case 59:
      p_.cells.speakCell(sheet.curCol, sheet.curRow);
      break;
    case 62:
      toggleCellNameAnnouncement();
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
      sheet.deleteCell(sheet.curCol, sheet.curRow);
      p_.messages.statusMessage("PLLIMPA");
      break;
    case 94:
      p_.cells.speakRowFrom(sheet.curCol, sheet.curRow);
      break;
    case 104:
      p_.cells.speakSheetFrom(sheet.curCol, sheet.curRow);
      break;
    case 118:
      moves.goLastRow();
      break;
    case 132:
      moves.goFirstCell();
      break;
    case 60:
    case 61:
    case 63:
    case 64:
    case 65:
    case 66:
    case 67:
    case 69:
    case 70:
    case 82:
    case 96:
    case 98:
    case 99:
    case 100:
    case 101:
    case 102:
      notAvailable();
      break;
    default:
      break;
  }
}

void KeyLoop::toggleCellNameAnnouncement() {
  Sheet& sheet = p_.sheet;
  sheet.announceCellName = !sheet.announceCellName;
  const int tones = sheet.announceCellName ? 3 : 1;
  for (int i = 0; i < tones; ++i)
    p_.speech.playClick();
}

void KeyLoop::showCellOnEditLine() {
  Console& console = p_.console;
  const int x = console.whereX();
  const int y = console.whereY();
  const TCELULA* cell = p_.sheet.cellAt(p_.sheet.curCol, p_.sheet.curRow);
  const std::string text = cell ? cell->text.substr(0, 80) : std::string();
  console.gotoXY(1, 3);
  console.clearToEndOfLine();
  console.writeText(text);
  console.gotoXY(x, y);
  console.repaintWindow();
}

void KeyLoop::addCellToPending() {
  Sheet& sheet = p_.sheet;
  sheet.pendingEntry += Sheet::cellName(sheet.curCol, sheet.curRow) + " ";
  p_.speech.playClick();
  p_.cells.speakCellName();
}

}  // namespace celunova
