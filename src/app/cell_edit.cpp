// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cell_edit.h"

#include <string>

#include "app/cell_speech.h"
#include "app/messages.h"
#include "app/relocation.h"
#include "app/sheet_display.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

constexpr int kEditRow = 3;
constexpr int kEditWidth = 80;

bool isFormulaText(const std::string& text) {
  return !text.empty() && text.front() == '=';
}

}  // namespace

bool CellEdit::storeAttempt(int col, int row, const std::string& text) {
  SheetEngine& engine = p_.engine;
  if (isFormulaText(text)) {
    const bool ok = engine.storeCellText(col, row, text) && engine.checkFormulaCell(col, row, text);
    if (ok) {
      engine.recalcAll();
      p_.cells.speakCell(col, row);
    }
    return ok;
  }
  const bool ok = engine.storeCellText(col, row, text);
  engine.recalcAll();
  return ok;
}

int CellEdit::editCell(int col, int row) {
  if (col > kSheetColumns) return 13;
  const TCELULA* cell = p_.sheet.cellAt(col, row);
  std::string text = cell ? cell->text : std::string();
  p_.messages.statusMessage(cell ? "PLPODEDI" : "PLCRIE");
  int key = 0;
  for (;;) {
    key = p_.editor.editLine(text, 1, kEditRow, kEditWidth, kEditWidth);
    if (key == 27 || storeAttempt(col, row, text)) break;
  }
  p_.display.drawRow(p_.sheet.curRow);
  if (key == 13) p_.messages.statusMessage("PLOK");
  if (key == 27) p_.messages.statusMessage("PLDESIS");
  return key;
}

void CellEdit::pasteCopiedCell() {
  Sheet& sheet = p_.sheet;
  const TCELULA* source = sheet.cellAt(sheet.copySrcCol, sheet.copySrcRow);
  std::string text = source ? source->text : std::string();
  if (isFormulaText(text)) {
    text = relocate(p_.engine, text, sheet.curCol - sheet.copySrcCol,
                    sheet.curRow - sheet.copySrcRow, kWholeSheet);
  }
  p_.engine.storeCellText(sheet.curCol, sheet.curRow, text);
  if (isFormulaText(text)) p_.engine.checkFormulaCell(sheet.curCol, sheet.curRow, text);
  p_.engine.recalcAll();
  p_.display.redrawSheet();
  p_.cells.speakCell(sheet.curCol, sheet.curRow);
}

void CellEdit::storePendingEntry() {
  Sheet& sheet = p_.sheet;
  if (sheet.pendingEntry.empty()) return;
  p_.engine.storeCellText(sheet.curCol, sheet.curRow, sheet.pendingEntry);
  // No recalculation here, but the row shows what was stored.
  p_.display.drawRow(sheet.curRow);
  p_.cells.speakCell(sheet.curCol, sheet.curRow);
  sheet.pendingEntry.clear();
}

}  // namespace celunova
