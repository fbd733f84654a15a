// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_relocation.h"

#include <algorithm>

#include "sheet/formula_tokenizer.h"
#include "sheet/sheet.h"

namespace celunova {

namespace {

CellRef moved(CellRef cell, int dcol, int drow, const CellArea& area) {
  if (!area.contains({cell.col, cell.row})) return cell;
  if (!(cell.flags & kAbsoluteCol)) cell.col += dcol;
  if (!(cell.flags & kAbsoluteRow)) cell.row += drow;
  cell.col = std::clamp(cell.col, 1, kSheetColumns);
  cell.row = std::clamp(cell.row, 1, kSheetRows);
  return cell;
}

void appendCell(std::string& out, const CellRef& cell) {
  if (cell.flags & kAbsoluteCol) out += '$';
  out += static_cast<char>('A' + cell.col - 1);
  if (cell.flags & kAbsoluteRow) out += '$';
  out += std::to_string(cell.row);
}

}  // namespace

std::string relocateFormula(std::string_view text, int dcol, int drow, const CellArea& area,
                            Reporter& reporter) {
  FormulaTokenizer tokenizer;
  tokenizer.start(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (;;) {
    int token = tokenizer.next();
    std::string_view key = tokenizer.takeError();
    if (!key.empty()) {
      reporter.formulaError(key, tokenizer.position());
      out.append(text.substr(tokenizer.tokenStart()));
      return out;
    }
    if (token == kTokCell) {
      appendCell(out, moved(tokenizer.cell(), dcol, drow, area));
    } else {
      out.append(
          text.substr(tokenizer.tokenStart(), tokenizer.tokenEnd() - tokenizer.tokenStart()));
    }
    if (token == kTokEnd) return out;
  }
}

}  // namespace celunova
