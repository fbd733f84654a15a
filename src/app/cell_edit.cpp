// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cell_edit.h"

#include <string>
#include <utility>

#include "app/cell_speech.h"
#include "app/messages.h"
#include "app/relocation.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "console/key_codes.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Text reaches a cell by three routes, typing in the line editor, pasting the copied cell and
// storing the collected names, and all end in the engine's enterCellText. They differ in
// recalculation: when the typed entry is stored, after a paste in any case, and not at all for
// collected names. Typing and collected names then redraw the cursor's row, a paste the whole
// sheet.
constexpr int kEditRow = 3;
constexpr int kEditWidth = 80;

bool isFormulaText(const std::string& text) {
  return !text.empty() && text.front() == '=';
}

}  // namespace

int CellEdit::editCell(CellPlace place) {
  if (place.col > kSheetColumns) return key::kEnter;
  const TCELULA* cell = std::as_const(p_.sheet).cellAt(place);
  std::string text = cell ? cell->text : std::string();
  p_.messages.statusMessage(cell ? "PLPODEDI" : "PLCRIE");
  int key = 0;
  for (;;) {
    key = p_.editor.editLine(text, 1, kEditRow, kEditWidth, kEditWidth);
    // Esc leaves before enterCellText, so the cell keeps its old text; any other ending key tries
    // to store.
    if (key == key::kEsc) break;
    // A refused formula opens the editor again on the same text.
    if (p_.engine.enterCellText(place, text, EntryRecalc::kWhenStored) == EntryOutcome::kStored) {
      // A formula's new result is said; other entries are not.
      if (isFormulaText(text)) p_.cells.speakCell(place);
      break;
    }
  }
  p_.display.drawRow(p_.view.cursor.row);
  if (key == key::kEnter) p_.messages.statusMessage("PLOK");
  if (key == key::kEsc) p_.messages.statusMessage("PLDESIS");
  return key;
}

void CellEdit::pasteCopiedCell() {
  const SheetView& view = p_.view;
  const TCELULA* source = std::as_const(p_.sheet).cellAt(view.copySource);
  std::string text = source ? source->text : std::string();
  if (isFormulaText(text)) {
    // References move by the distance from source to cursor: copied from B2 and pasted at D5, the
    // shifts are 2 columns and 3 rows.
    text = p_.engine.relocateFormula(text, view.cursor.col - view.copySource.col,
                                     view.cursor.row - view.copySource.row, kWholeSheet);
  }
  p_.engine.enterCellText(view.cursor, text, EntryRecalc::kAlways);
  p_.display.redrawSheet();
  p_.cells.speakCell(view.cursor);
}

void CellEdit::storePendingEntry() {
  SheetView& view = p_.view;
  if (view.pendingEntry.empty()) return;
  p_.engine.enterCellText(view.cursor, view.pendingEntry, EntryRecalc::kNone);
  // No recalculation here, but the row shows what was stored.
  p_.display.drawRow(view.cursor.row);
  p_.cells.speakCell(view.cursor);
  // Emptied once handed over, so a second call returns at the first test instead of entering the
  // names again.
  view.pendingEntry.clear();
}

}  // namespace celunova
