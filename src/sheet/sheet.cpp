// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet.h"

#include <algorithm>

#include "sheet/saved_rows.h"

namespace celunova {

Sheet::Sheet(SheetEvents& events)
    : events_(events),
      rows_(kSheetRows + 1),
      rowChanged_(kSheetRows + 1, 0),
      rowSaved_(kSheetRows + 1, 0) {
  resetState();
}

Sheet::~Sheet() {
  stopSaving();
  clearAllCells();
}

TCELULA* Sheet::cellAt(CellPlace p) {
  TCELULA* cell = resultCell(p);
  if (!cell) return nullptr;
  saveRow(p.row);
  noteChanged(p.row);
  return cell;
}

TCELULA* Sheet::createCell(CellPlace p) {
  const auto [col, row] = p;
  if (col > kSheetColumns || col < 1 || row < 1 || row > kSheetRows) {
    if (!events_.keyWaiting()) events_.tone();
    return nullptr;
  }
  saveRow(row);
  auto& r = rows_[static_cast<size_t>(row)];
  if (!r) {
    r = std::make_unique<Row>();
    r->fill(nullptr);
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
  saveRow(row);
  pool_.give(cell);
  cell = nullptr;
  noteChanged(row);
  if (std::all_of(r->begin(), r->end(), [](const TCELULA* c) { return c == nullptr; })) r.reset();
}

int Sheet::lastUsedRow() const {
  for (int row = rowLimit_; row >= 1; --row) {
    if (rows_[static_cast<size_t>(row)]) return row;
  }
  return 0;
}

void Sheet::clearAllCells() {
  const auto used = static_cast<size_t>(rowLimit_) + 1;
  for (size_t row = 1; row < used; ++row) {
    auto& r = rows_[row];
    if (!r) continue;
    if (saving_ && !rowSaved_[row]) {
      // Moved, not copied: saving a cleared sheet costs no memory.
      rowSaved_[row] = 1;
      savedRows_.push_back(static_cast<int32_t>(row));
      saving_->add(static_cast<int32_t>(row), std::move(r));
      continue;
    }
    giveBack(*r);
    r.reset();
  }
  // Saved rows keep records of the storage.
  if (pool_.live() == 0) pool_.clear();
  ++changeCount_;
  std::fill(rowChanged_.begin(), rowChanged_.begin() + static_cast<ptrdiff_t>(used), 0);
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
  changed_ = ChangedRows{};
  return taken;
}

void Sheet::startSaving(SavedRows& into) {
  stopSaving();
  saving_ = &into;
}

void Sheet::stopSaving() {
  for (int32_t row : savedRows_)
    rowSaved_[static_cast<size_t>(row)] = 0;
  savedRows_.clear();
  saving_ = nullptr;
}

void Sheet::swapRows(SavedRows& saved) {
  for (SavedRows::Saved& s : saved.rows_) {
    std::swap(rows_[static_cast<size_t>(s.row)], s.cells);
    // A bound, not the last row: also past rows left empty, whose change is noted.
    rowLimit_ = std::max(rowLimit_, static_cast<int>(s.row));
    noteChanged(s.row);
  }
  saved.recount();
}

void Sheet::saveRow(int row) {
  if (!saving_ || rowSaved_[static_cast<size_t>(row)]) return;
  rowSaved_[static_cast<size_t>(row)] = 1;
  savedRows_.push_back(row);
  std::unique_ptr<Row> copy;
  if (const Row* r = rows_[static_cast<size_t>(row)].get()) {
    copy = std::make_unique<Row>();
    for (size_t col = 0; col < copy->size(); ++col) {
      const TCELULA* cell = (*r)[col];
      TCELULA* saved = nullptr;
      if (cell) {
        saved = pool_.take();
        *saved = *cell;
      }
      (*copy)[col] = saved;
    }
  }
  saving_->add(row, std::move(copy));
}

void Sheet::giveBack(Row& row) {
  for (TCELULA*& cell : row) {
    if (cell) pool_.give(cell);
    cell = nullptr;
  }
}

void Sheet::noteChanged(int row) {
  ++changeCount_;
  if (changed_.all) return;
  uint8_t& flag = rowChanged_[static_cast<size_t>(row)];
  if (flag) return;
  flag = 1;
  changed_.rows.push_back(row);
}

}  // namespace celunova
