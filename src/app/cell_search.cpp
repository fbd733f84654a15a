// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cell_search.h"

#include <algorithm>

#include "app/cell_speech.h"
#include "app/cursor_moves.h"
#include "app/messages.h"
#include "app/number_text.h"
#include "app/sheet_view.h"
#include "sheet/sheet.h"
#include "text/blanks.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Finds the next cell that holds a text, going along each row and then down, and stops at the end
// of the sheet without wrapping round. searchCell walks the cells and cellMatches decides on each;
// the cursor moves before the cell is spoken, because speakCell announces titles only for the
// cursor cell.
std::string withDecimalPoint(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), ',', '.');
  return result;
}

}  // namespace

bool cellMatches(const TCELULA& cell, std::string_view search) {
  switch (cell.kind) {
    case kKindNumber:
      // Equality, not containment: "12,5" becomes "12.5" and matches 12.5, while "12" does not
      // match 125.
      return withDecimalPoint(trimBlanks(search)) == generalNumberText(cell.value);
    case kKindFormula:
      return generalNumberText(cell.value).find(withDecimalPoint(search)) != std::string::npos ||
             cell.text.find(search) != std::string::npos;
    default:
      return cell.text.find(search) != std::string::npos;
  }
}

void CellSearch::searchCell(SearchRepeat repeat) {
  if (repeat == SearchRepeat::No) {
    p_.messages.promptMessage("PLPROCUR");
    p_.editor.readLine(lastSearch_);
  }
  if (lastSearch_.empty()) {
    p_.messages.statusMessage("PLDESIST");
    return;
  }
  const Sheet& sheet = p_.sheet;
  // From the last column this starts past the end: the inner loop does nothing and the next row
  // begins at column 1.
  int col = p_.view.cursor.col + 1;
  for (int row = p_.view.cursor.row; row <= kSheetRows; ++row, col = 1) {
    if (!sheet.rowExists(row)) continue;
    for (; col <= kSheetColumns; ++col) {
      const TCELULA* cell = sheet.cellAt({col, row});
      if (!cell || !cellMatches(*cell, lastSearch_)) continue;
      p_.moves.moveTo({col, row});
      p_.messages.statusMessage("PLACHEI");
      p_.cells.speakCell({col, row});
      return;
    }
  }
  p_.messages.statusMessage("PLNACHEI");
}

}  // namespace celunova
