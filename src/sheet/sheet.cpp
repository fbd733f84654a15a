// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet.h"

#include <algorithm>

namespace celunova {

// Stores cells as pool records reached through one block of 26 pointers per used row; the block is
// made by the first createCell in the row and freed when its last cell is deleted. Handing out,
// creating or deleting a cell lists its row once through noteChanged, until takeChangedRows passes
// the list on, while clearing marks the whole sheet instead. Row vectors have one extra slot so
// that 1-based rows index them directly.
Sheet::Sheet(SheetEvents& events)
    : events_(events), rows_(kSheetRows + 1), rowChanged_(kSheetRows + 1, 0) {
  resetState();
}

Sheet::~Sheet() {
  clearAllCells();
}

TCELULA* Sheet::cellAt(CellPlace p) {
  TCELULA* cell = resultCell(p);
  if (cell) noteChanged(p.row);
  return cell;
}

TCELULA* Sheet::createCell(CellPlace p) {
  const auto [col, row] = p;
  if (col > kSheetColumns || col < 1 || row < 1 || row > kSheetRows) {
    if (!events_.keyWaiting()) events_.tone();
    return nullptr;
  }
  auto& r = rows_[static_cast<size_t>(row)];
  if (!r) {
    r = std::make_unique<Row>();
    r->fill(nullptr);
    // Deleting never lowers this limit, so it is an upper bound and lastUsedRow still has to walk
    // down from it.
    rowLimit_ = std::max(rowLimit_, row);
  }
  TCELULA*& cell = (*r)[static_cast<size_t>(col - 1)];
  if (cell) pool_.give(cell);
  cell = pool_.take();
  noteChanged(row);
  return cell;
}

void Sheet::deleteCell(CellPlace p) {
  const auto [col, row] = p;
  if (col < 1 || col > kSheetColumns || row < 1 || row > kSheetRows) return;
  auto& r = rows_[static_cast<size_t>(row)];
  if (!r) return;
  TCELULA*& cell = (*r)[static_cast<size_t>(col - 1)];
  if (!cell) return;
  pool_.give(cell);
  cell = nullptr;
  noteChanged(row);
  // Freeing the empty block keeps rowExists and lastUsedRow true to the cells.
  if (std::all_of(r->begin(), r->end(), [](const TCELULA* c) { return c == nullptr; })) r.reset();
}

int Sheet::lastUsedRow() const {
  for (int row = rowLimit_; row >= 1; --row) {
    if (rows_[static_cast<size_t>(row)]) return row;
  }
  return 0;
}

void Sheet::clearAllCells() {
  const auto used = static_cast<ptrdiff_t>(rowLimit_) + 1;
  for (auto r = rows_.begin(); r != rows_.begin() + used; ++r) {
    if (!*r) continue;
    for (TCELULA* cell : **r) {
      if (cell) pool_.give(cell);
    }
    r->reset();
  }
  pool_.clear();
  ++changeCount_;
  // The list of rows is dropped below, so a flag left set would keep noteChanged from ever listing
  // that row again.
  std::fill(rowChanged_.begin(), rowChanged_.begin() + used, 0);
  rowLimit_ = 0;
  changed_.rows.clear();
  changed_.all = true;
}

std::string Sheet::cellName(CellPlace p) {
  std::string name(1, static_cast<char>(p.col + 64));
  name += std::to_string(p.row);
  return name;
}

void Sheet::resetState() {
  sheetName.clear();
  colWidth.fill(kDefaultColumnWidth);
  colWidth[0] = 0;
  recalcMode = 1;
}

ChangedRows Sheet::takeChangedRows() {
  for (int32_t row : changed_.rows)
    rowChanged_[static_cast<size_t>(row)] = 0;
  ChangedRows taken = std::move(changed_);
  // Moving copies the `all` flag but does not reset it; a fresh value does.
  changed_ = ChangedRows{};
  return taken;
}

void Sheet::noteChanged(int row) {
  ++changeCount_;
  // With the whole sheet marked, single rows add nothing, but changeCount_ has still grown.
  if (changed_.all) return;
  uint8_t& flag = rowChanged_[static_cast<size_t>(row)];
  if (flag) return;
  flag = 1;
  changed_.rows.push_back(row);
}

}  // namespace celunova
