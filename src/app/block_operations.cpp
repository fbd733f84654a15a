// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_operations.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/block_checks.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {
namespace {

// A sort key: the value of the key cell (0 for texts and empty rows) and its text.
struct SortKey {
  double value = 0;
  std::string text;
};

SortKey sortKeyOf(const TCELULA* cell) {
  if (!cell) return {};
  const bool hasValue = cell->kind == kKindNumber || cell->kind == kKindFormula;
  return {hasValue ? cell->value : 0, cell->text};
}

void swapCells(Sheet& sheet, int col, int rowA, int rowB) {
  TCELULA* a = sheet.cellAt(col, rowA);
  TCELULA* b = sheet.cellAt(col, rowB);
  if (!a && !b) return;
  if (a && b) {
    std::swap(*a, *b);
    return;
  }
  const int from = a ? rowA : rowB;
  const int to = a ? rowB : rowA;
  TCELULA moved = std::move(*(a ? a : b));
  sheet.deleteCell(col, from);
  *sheet.createCell(col, to) = std::move(moved);
}

}  // namespace

void BlockOperations::markBlockStart() {
  p_.sheet.block.startCol = static_cast<uint8_t>(p_.sheet.curCol);
  p_.sheet.block.startRow = p_.sheet.curRow;
  p_.messages.showMessage("PLBLKINI");
}

void BlockOperations::markBlockEnd() {
  p_.sheet.block.endCol = static_cast<uint8_t>(p_.sheet.curCol);
  p_.sheet.block.endRow = p_.sheet.curRow;
  p_.messages.showMessage("PLBLKFIM");
}

void BlockOperations::unmarkBlock() {
  p_.sheet.block.startCol = 0;
  p_.sheet.block.startRow = 0;
  p_.display.redrawSheet();
  p_.messages.statusMessage("PLBLKDSM");
}

void BlockOperations::eraseBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(sheet, p_.messages)) return;
  forEachBlockPlace(sheet.block, [&](int col, int row) { sheet.deleteCell(col, row); });
  p_.messages.showMessage("PLBLKAPA");
  sheet.redrawNeeded = true;
}

bool BlockOperations::copyBlockCells() {
  Sheet& sheet = p_.sheet;
  const Block b = sheet.block;
  if (sheet.curCol + (b.endCol - b.startCol) > kSheetColumns ||
      sheet.curRow + (b.endRow - b.startRow) > kSheetRows) {
    p_.messages.statusMessage("PLNAOCAB");
    return false;
  }
  const int dc = sheet.curCol - b.startCol;
  const int dr = sheet.curRow - b.startRow;
  if (dc == 0 && dr == 0) return true;
  const int height = b.endRow - b.startRow;
  const int width = b.endCol - b.startCol;
  // Visit the destination so that no source cell is read after it was overwritten.
  for (int i = 0; i <= height; ++i) {
    const int r = dr < 0 ? sheet.curRow + i : sheet.curRow + height - i;
    for (int j = 0; j <= width; ++j) {
      const int c = dc < 0 ? sheet.curCol + j : sheet.curCol + width - j;
      const TCELULA* found = sheet.cellAt(c - dc, r - dr);
      const std::optional<TCELULA> source = found ? std::optional(*found) : std::nullopt;
      sheet.deleteCell(c, r);
      if (dc < 0 || dr < 0) sheet.createCell(c, r);
      if (source) *sheet.createCell(c, r) = *source;
    }
  }
  return true;
}

void BlockOperations::copyBlock() {
  if (!blockIsValid(p_.sheet, p_.messages)) return;
  if (copyBlockCells()) p_.engine.recalcAll();
}

void BlockOperations::moveBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(sheet, p_.messages) || !copyBlockCells()) return;
  const Block source = sheet.block;
  const Block target{static_cast<uint8_t>(sheet.curCol),
                     static_cast<uint8_t>(sheet.curCol + source.endCol - source.startCol),
                     sheet.curRow, sheet.curRow + source.endRow - source.startRow};
  forEachBlockPlace(source, [&](int col, int row) {
    if (!target.contains(col, row)) sheet.deleteCell(col, row);
  });
  p_.engine.recalcAll();
}

void BlockOperations::sortBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(sheet, p_.messages)) return;
  const Block b = sheet.block;
  std::vector<SortKey> keys;
  keys.reserve(static_cast<size_t>(b.endRow - b.startRow + 1));
  for (int row = b.startRow; row <= b.endRow; ++row)
    keys.push_back(sortKeyOf(sheet.cellAt(b.startCol, row)));
  const auto key = [&](int row) -> SortKey& { return keys[static_cast<size_t>(row - b.startRow)]; };
  // Selection by value; among value-0 keys by text, until a smaller value
  // turns the text comparison off for the rest of the pass. A text never
  // passes a number other than 0.
  const std::string noText(1, '\xFF');
  for (int i = b.startRow; i < b.endRow; ++i) {
    int minRow = i;
    double minValue = key(i).value;
    const std::string* minText = &key(i).text;
    for (int j = i + 1; j <= b.endRow; ++j) {
      const SortKey& k = key(j);
      if (k.value < minValue) {
        minRow = j;
        minValue = k.value;
        minText = &noText;
      } else if (k.value == 0 && minValue == 0 && minText != &noText && k.text < *minText) {
        minRow = j;
        minText = &k.text;
      }
    }
    if (minRow == i) continue;
    for (int col = b.startCol; col <= b.endCol; ++col)
      swapCells(sheet, col, i, minRow);
    std::swap(key(i), key(minRow));
  }
  p_.engine.recalcAll();
  p_.messages.statusMessage("PLOK");
}

void BlockOperations::textualizeBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(sheet, p_.messages)) return;
  forEachBlockPlace(sheet.block, [&](int col, int row) {
    const TCELULA* found = sheet.cellAt(col, row);
    if (!found || found->kind != kKindFormula) return;
    TCELULA& cell = *sheet.cellAt(col, row);
    cell.kind = kKindNumber;
    cell.text = formatFixed(cell.value, generalDecimals(cell.value, cell.decimals), 0);
  });
  p_.display.redrawSheet();
  p_.messages.statusMessage("PLOK");
}

}  // namespace celunova
