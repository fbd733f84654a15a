// SPDX-License-Identifier: MIT
#include "sheet/sheet.h"

#include <algorithm>

namespace celunova {

Sheet::Sheet(SheetEvents& events) : events_(events), rows_(kSheetRows + 1) {
  resetState();
}

bool Sheet::cellExists(int col, int row) const {
  return cellAt(col, row) != nullptr;
}

const TCELULA* Sheet::cellAt(int col, int row) const {
  if (col < 1 || col > kSheetColumns || row < 1 || row > kSheetRows) return nullptr;
  const auto& r = rows_[static_cast<size_t>(row)];
  return r ? (*r)[static_cast<size_t>(col - 1)].get() : nullptr;
}

TCELULA* Sheet::cellAt(int col, int row) {
  return const_cast<TCELULA*>(static_cast<const Sheet*>(this)->cellAt(col, row));
}

TCELULA* Sheet::createCell(int col, int row) {
  if (col > kSheetColumns || col < 1 || row < 1 || row > kSheetRows) {
    if (!events_.keyWaiting()) events_.tone();
    return nullptr;
  }
  auto& r = rows_[static_cast<size_t>(row)];
  if (!r) r = std::make_unique<Row>();
  auto& cell = (*r)[static_cast<size_t>(col - 1)];
  cell = std::make_unique<TCELULA>();
  return cell.get();
}

void Sheet::deleteCell(int col, int row) {
  if (col < 1 || col > kSheetColumns || row < 1 || row > kSheetRows) return;
  auto& r = rows_[static_cast<size_t>(row)];
  if (!r) return;
  (*r)[static_cast<size_t>(col - 1)].reset();
  if (std::none_of(r->begin(), r->end(), [](const auto& c) { return c != nullptr; })) r.reset();
}

int Sheet::lastUsedRow() const {
  for (int row = kSheetRows; row >= 1; --row) {
    if (rows_[static_cast<size_t>(row)]) return row;
  }
  return 0;
}

void Sheet::clearAllCells() {
  for (auto& r : rows_)
    r.reset();
}

std::string Sheet::cellName(int col, int row) {
  return std::string(1, static_cast<char>(col + 64)) + std::to_string(row);
}

void Sheet::resetState() {
  curCol = curRow = 1;
  sheetName.clear();
  fileName.clear();
  leftCol = topRow = 1;
  colWidth.fill(kDefaultColumnWidth);
  colWidth[0] = 0;
  block = Block{};
  redrawNeeded = true;
  recalcMode = 1;
}

bool Sheet::normaliseBlock() {
  if (block.startCol == 0 || block.endCol == 0 || block.startCol > kSheetColumns ||
      block.endCol > kSheetColumns) {
    return false;
  }
  if (block.startCol > block.endCol) std::swap(block.startCol, block.endCol);
  if (block.startRow > block.endRow) std::swap(block.startRow, block.endRow);
  return true;
}

}  // namespace celunova
