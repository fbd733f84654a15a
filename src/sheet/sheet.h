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
//
// For undo the sheet can save rows as they stand: while saving into a
// SavedRows, each row is saved the first time it is handed out for change
// (a copy), or moved there whole when the sheet is cleared; swapping the
// saved rows with the sheet's own later takes the sheet back.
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

class SavedRows;

class Sheet {
 public:
  using Row = std::array<TCELULA*, kSheetColumns>;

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
  // nullptr for a row without cells.
  const Row* row(int row) const { return rows_[static_cast<size_t>(row)].get(); }

  // Rows changed from now on are saved into `into` (which must belong to this
  // sheet) until stopSaving; one saving at a time.
  void startSaving(SavedRows& into);
  void stopSaving();
  // Each saved row takes its place on the sheet, and the sheet's row at that
  // place is saved instead: a second swap undoes the first.
  void swapRows(SavedRows& saved);
  // Cell records taken from the storage, in use or free: the memory the
  // cells occupy.
  size_t cellRecords() const { return pool_.records(); }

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
  friend class SavedRows;
  void noteChanged(int row);
  // Before a row changes: its copy into the saving, the first time.
  void saveRow(int row);
  void giveBack(Row& row);

  SheetEvents& events_;
  CellPool pool_;
  std::vector<std::unique_ptr<Row>> rows_;  // index 1..50000
  // No row past this one has cells (the highest row given a block since the
  // sheet was last cleared), so that the whole-sheet walks cost what is used.
  int rowLimit_ = 0;
  std::vector<uint8_t> rowChanged_;  // index 1..50000
  ChangedRows changed_;
  uint64_t changeCount_ = 0;
  SavedRows* saving_ = nullptr;
  std::vector<uint8_t> rowSaved_;  // index 1..50000: saved since startSaving
  std::vector<int32_t> savedRows_;
};

}  // namespace celunova
