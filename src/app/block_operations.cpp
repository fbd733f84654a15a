// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_operations.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/block_checks.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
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
  TCELULA* a = sheet.cellAt({col, rowA});
  TCELULA* b = sheet.cellAt({col, rowB});
  if (!a && !b) return;
  if (a && b) {
    std::swap(*a, *b);
    return;
  }
  const int from = a ? rowA : rowB;
  const int to = a ? rowB : rowA;
  TCELULA moved = std::move(*(a ? a : b));
  sheet.deleteCell({col, from});
  *sheet.createCell({col, to}) = std::move(moved);
}

}  // namespace

void BlockOperations::markBlockStart() {
  p_.view.block.first = p_.view.cursor;
  p_.messages.showMessage("PLBLKINI");
}

void BlockOperations::markBlockEnd() {
  p_.view.block.last = p_.view.cursor;
  p_.messages.showMessage("PLBLKFIM");
}

void BlockOperations::unmarkBlock() {
  p_.view.block.first = {};
  p_.display.redrawSheet();
  p_.messages.statusMessage("PLBLKDSM");
}

void BlockOperations::eraseBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages)) return;
  forEachPlaceByRow(p_.view.block, [&](CellPlace place) { sheet.deleteCell(place); });
  p_.messages.showMessage("PLBLKAPA");
  p_.view.redrawNeeded = true;
}

bool BlockOperations::copyBlockCells() {
  Sheet& sheet = p_.sheet;
  const CellPlace to = p_.view.cursor;
  const CellArea b = p_.view.block;
  if (to.col + (b.last.col - b.first.col) > kSheetColumns ||
      to.row + (b.last.row - b.first.row) > kSheetRows) {
    p_.messages.statusMessage("PLNAOCAB");
    return false;
  }
  const int dc = to.col - b.first.col;
  const int dr = to.row - b.first.row;
  if (dc == 0 && dr == 0) return true;
  const int height = b.last.row - b.first.row;
  const int width = b.last.col - b.first.col;
  // Visit the destination so that no source cell is read after it was overwritten.
  for (int i = 0; i <= height; ++i) {
    const int r = dr < 0 ? to.row + i : to.row + height - i;
    for (int j = 0; j <= width; ++j) {
      const int c = dc < 0 ? to.col + j : to.col + width - j;
      const TCELULA* found = sheet.cellAt({c - dc, r - dr});
      const std::optional<TCELULA> source = found ? std::optional(*found) : std::nullopt;
      sheet.deleteCell({c, r});
      if (dc < 0 || dr < 0) sheet.createCell({c, r});
      if (source) *sheet.createCell({c, r}) = *source;
    }
  }
  return true;
}

void BlockOperations::copyBlock() {
  if (!blockIsValid(p_.view, p_.messages)) return;
  if (copyBlockCells()) p_.engine.recalcAll();
}

void BlockOperations::moveBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages) || !copyBlockCells()) return;
  const CellArea source = p_.view.block;
  const CellPlace to = p_.view.cursor;
  const CellArea target{to, {to.col + source.width() - 1, to.row + source.height() - 1}};
  forEachPlaceByRow(source, [&](CellPlace place) {
    if (!target.contains(place)) sheet.deleteCell(place);
  });
  p_.engine.recalcAll();
}

void BlockOperations::sortBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages)) return;
  const CellArea b = p_.view.block;
  std::vector<SortKey> keys;
  keys.reserve(static_cast<size_t>(b.last.row - b.first.row + 1));
  for (int row = b.first.row; row <= b.last.row; ++row)
    keys.push_back(sortKeyOf(sheet.cellAt({b.first.col, row})));
  const auto key = [&](int row) -> SortKey& {
    return keys[static_cast<size_t>(row - b.first.row)];
  };
  // Selection by value; among value-0 keys by text, until a smaller value
  // turns the text comparison off for the rest of the pass. A text never
  // passes a number other than 0.
  const std::string noText(1, '\xFF');
  for (int i = b.first.row; i < b.last.row; ++i) {
    int minRow = i;
    double minValue = key(i).value;
    const std::string* minText = &key(i).text;
    for (int j = i + 1; j <= b.last.row; ++j) {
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
    for (int col = b.first.col; col <= b.last.col; ++col)
      swapCells(sheet, col, i, minRow);
    std::swap(key(i), key(minRow));
  }
  p_.engine.recalcAll();
  p_.messages.statusMessage("PLOK");
}

void BlockOperations::textualizeBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages)) return;
  forEachPlaceByRow(p_.view.block, [&](CellPlace place) {
    const TCELULA* found = sheet.cellAt(place);
    if (!found || found->kind != kKindFormula) return;
    TCELULA& cell = *sheet.cellAt(place);
    cell.kind = kKindNumber;
    cell.text = formatFixed(cell.value, generalDecimals(cell.value, cell.decimals), 0);
  });
  p_.display.redrawSheet();
  p_.messages.statusMessage("PLOK");
}

}  // namespace celunova
