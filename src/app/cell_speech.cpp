// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cell_speech.h"

#include <string>

#include "app/number_text.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "sheet/sheet.h"
#include "speech/number_words.h"
#include "speech/speech.h"

namespace celunova {

void CellSpeech::speakCell(CellPlace place) {
  if (place.col > kSheetColumns) return;
  const TCELULA* cell = sheet_.cellAt(place);
  const auto spokenNumber = [&](const TCELULA& c) {
    return spokenNumberText(c.value, generalDecimals(c.value, c.decimals), 8);
  };
  if (!cell || cell->kind == kKindEmpty) {
    speech_.playBeep();
  } else if (cell->kind == kKindAlpha) {
    if (cell->text.empty()) {
      speech_.playBeep();
    } else {
      speech_.speakText(cell->text);
    }
  } else if (cell->kind == kKindNumber) {
    speech_.speakText(spokenNumber(*cell));
  } else if (cell->kind == kKindFormula) {
    speech_.speakText(cell->resultKind == kResultText ? cell->resultText
                                                      : "=" + spokenNumber(*cell));
  }
  if (view_.announceCellName) {
    speech_.spellText(std::string(1, static_cast<char>('a' + place.col - 1)));
    speech_.speakText(numberToWords(place.row));
  }
}

void CellSpeech::speakCellName() {
  speech_.speakChar(static_cast<uint8_t>('A' + view_.cursor.col - 1));
  speech_.speakText(std::to_string(view_.cursor.row));
}

bool CellSpeech::speakRowCells(CellPlace from) {
  const int row = from.row;
  if (!sheet_.rowExists(row)) {
    speech_.playBeep();
    speech_.playBeep();
    return !console_.keyPressed();
  }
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
  for (int r = place.row + 1; going && r <= last; ++r)
    going = speakRowCells({1, r});
  speech_.flushKeys();
}

}  // namespace celunova
