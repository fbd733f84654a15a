// SPDX-License-Identifier: GPL-3.0-or-later
// The one sheet the program holds: a sparse grid of 26 columns by 50000 rows
// (a row costs nothing until it holds a cell), the column widths, the
// recalculation setting and the sheet's name. Where the user is looking
// (cursor, window, block) belongs to the user interface, not here. Places
// are 1-based. The Sheet owns its cells; callers get pointers that stay
// valid until the cell is deleted or replaced.
//
// The sheet notes which rows were handed out for change (the non-const
// cellAt, createCell, deleteCell) so that recalculation only looks again at
// those rows. Read through a const Sheet& where nothing is changed, and fetch a
// TCELULA* again after a recalculation before changing the cell through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheet/cell.h"
#include "sheet/cell_place.h"
#include "sheet/cell_pool.h"
#include "sheet/sheet_events.h"

namespace celunova {

inline constexpr int kSheetColumns = 26;
inline constexpr int kSheetRows = 50000;
inline constexpr int kDefaultColumnWidth = 15;

// Rows handed out for change since the last takeChangedRows().
struct ChangedRows {
  bool all = false;           // every row (the sheet was cleared)
  std::vector<int32_t> rows;  // otherwise these, each once, in no order
};

class Sheet {
 public:
  explicit Sheet(SheetEvents& events);
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;
  ~Sheet();

  bool cellExists(CellPlace p) const { return cellAt(p) != nullptr; }
  // nullptr when there is no cell (or the place is off the sheet).
  const TCELULA* cellAt(CellPlace p) const {
    if (p.col < 1 || p.col > kSheetColumns || p.row < 1 || p.row > kSheetRows) return nullptr;
    const Row* r = rows_[static_cast<size_t>(p.row)].get();
    return r ? (*r)[static_cast<size_t>(p.col - 1)] : nullptr;
  }
  // The same, for changing the cell: notes the row as changed.
  TCELULA* cellAt(CellPlace p);
  // Replaces any cell there by a default one; past column Z nothing is created
  // (the tone sounds unless a key is waiting) and nullptr is returned.
  TCELULA* createCell(CellPlace p);
  void deleteCell(CellPlace p);
  // 0 for an empty sheet.
  int lastUsedRow() const;
  bool rowExists(int row) const { return rows_[static_cast<size_t>(row)] != nullptr; }
  void clearAllCells();
  static std::string cellName(CellPlace p);

  // The settings part of setting up a new sheet (cells are left alone):
  // default widths, no name, recalculation on.
  void resetState();

  SheetEvents& events() { return events_; }

  // For the recalculation engine: the rows changed since the last call.
  ChangedRows takeChangedRows();
  // Grows whenever a cell is handed out for change, created, deleted or the
  // cells cleared: whoever keeps a copy of the sheet (the recovery file) can
  // tell cheaply that it may be out of date.
  uint64_t changeCount() const { return changeCount_; }
  // For the recalculation engine: a cell to store a computed result into,
  // without noting its row as changed.
  TCELULA* resultCell(CellPlace p) {
    return const_cast<TCELULA*>(static_cast<const Sheet*>(this)->cellAt(p));
  }

  std::array<uint8_t, kSheetColumns + 1> colWidth{};  // index 1..26
  uint8_t recalcMode = 1;
  std::string sheetName;

 private:
  using Row = std::array<TCELULA*, kSheetColumns>;
  void noteChanged(int row);

  SheetEvents& events_;
  CellPool pool_;
  std::vector<std::unique_ptr<Row>> rows_;  // index 1..50000
  // No row past this one has cells (the highest row given a block since the
  // sheet was last cleared), so that the whole-sheet walks cost what is used.
  int rowLimit_ = 0;
  std::vector<uint8_t> rowChanged_;  // index 1..50000
  ChangedRows changed_;
  uint64_t changeCount_ = 0;
};

}  // namespace celunova
