// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cell_speech.h"

#include <string>

#include "app/header_speech.h"
#include "app/number_text.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "sheet/sheet.h"
#include "speech/number_words.h"
#include "speech/speech.h"

namespace celunova {

// Turns cells into speech, from one cell up to the rest of the sheet. speakSheetFrom repeats
// speakRowCells row by row, which calls speakCell for each existing cell, and a key press ends the
// chain through the returned false. speakCell keeps a fixed order: titles, content or beep, then
// the cell's name when that is switched on. A formula with a numeric result is marked by a leading
// "=", one with a text result is not.
std::string spokenCellText(const TCELULA& cell) {
  const auto spokenNumber = [&] {
    return spokenNumberText(cell.value, generalDecimals(cell.value, cell.decimals), 8);
  };
  switch (cell.kind) {
    case kKindAlpha:
      return cell.text;
    case kKindNumber:
      return spokenNumber();
    case kKindFormula:
      return cell.resultKind == kResultText ? cell.resultText : "=" + spokenNumber();
    default:
      return {};
  }
}

void CellSpeech::speakCell(CellPlace place) {
  if (place.col > kSheetColumns) return;
  // Titles belong to a cursor move, so cells read further along a row or sheet do not bring them.
  if (place == view_.cursor) headers_.announceMove();
  const TCELULA* cell = sheet_.cellAt(place);
  if (!cell || cell->kind == kKindEmpty || (cell->kind == kKindAlpha && cell->text.empty())) {
    speech_.playBeep();
  } else if (cell->kind == kKindNumber || cell->kind == kKindAlpha || cell->kind == kKindFormula) {
    speech_.speakText(spokenCellText(*cell));
  }
  if (view_.announceCellName) {
    speech_.spellText(std::string(1, static_cast<char>('a' + place.col - 1)));
    speech_.speakText(numberInWrittenWords(place.row));
  }
}

void CellSpeech::speakCellName() {
  headers_.announceMove();
  speech_.speakChar(static_cast<uint8_t>('A' + view_.cursor.col - 1));
  speech_.speakText(std::to_string(view_.cursor.row));
}

bool CellSpeech::speakRowCells(CellPlace from) {
  const int row = from.row;
  if (!sheet_.rowExists(row)) {
    // Two beeps tell a row that does not exist from a single empty cell, which gives one.
    speech_.playBeep();
    speech_.playBeep();
    return !console_.keyPressed();
  }
  // Searching back from the right finds where the row's content ends, so the loop below does not
  // run on through empty columns.
  int last = kSheetColumns;
  while (last > 1 && !sheet_.cellExists({last, row}))
    --last;
  for (int c = from.col; c <= last; ++c) {
    if (console_.keyPressed()) return false;
    if (sheet_.cellExists({c, row})) speakCell({c, row});
  }
  return !console_.keyPressed();
}

void CellSpeech::speakRowFrom(CellPlace place) {
  speakRowCells(place);
  speech_.flushKeys();
}

void CellSpeech::speakSheetFrom(CellPlace place) {
  bool going = speakRowCells(place);
  const int last = sheet_.lastUsedRow();
  // Only the first row starts at the given column; the later ones are read from column 1.
  for (int r = place.row + 1; going && r <= last; ++r)
    going = speakRowCells({1, r});
  speech_.flushKeys();
}

}  // namespace celunova
