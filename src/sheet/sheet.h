// SPDX-License-Identifier: MIT
// The one sheet the program holds: a sparse grid of 26 columns by 50000 rows
// (a row costs nothing until it holds a cell), the column widths and the
// sheet-wide state every spreadsheet module reads and writes. Coordinates are
// 1-based. The Sheet owns its cells; callers get pointers that stay valid
// until the cell is deleted or replaced.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheet/cell.h"
#include "sheet/sheet_events.h"

namespace celunova {

inline constexpr int kSheetColumns = 26;
inline constexpr int kSheetRows = 50000;
inline constexpr int kDefaultColumnWidth = 15;

class Sheet {
 public:
  explicit Sheet(SheetEvents& events);

  bool cellExists(int col, int row) const;
  // nullptr when there is no cell.
  TCELULA* cellAt(int col, int row);
  const TCELULA* cellAt(int col, int row) const;
  // Replaces any cell there by a default one; past column Z nothing is created
  // (the tone sounds unless a key is waiting) and nullptr is returned.
  TCELULA* createCell(int col, int row);
  void deleteCell(int col, int row);
  // 0 for an empty sheet.
  int lastUsedRow() const;
  bool rowExists(int row) const { return rows_[static_cast<size_t>(row)] != nullptr; }
  void clearAllCells();
  static std::string cellName(int col, int row);

  // The state part of setting up a new sheet (cells are left alone).
  void resetState();
  // Validates the marked block and normalises it in place; false when invalid.
  bool normaliseBlock();

  SheetEvents& events() { return events_; }

  // Sheet-wide state.
  std::array<uint8_t, kSheetColumns + 1> colWidth{};  // index 1..26
  int32_t curCol = 1;
  int32_t curRow = 1;
  int32_t leftCol = 1;
  int32_t lastVisibleCol = 1;
  int32_t topRow = 1;
  Block block;
  int32_t copySrcCol = 0;
  int32_t copySrcRow = 0;
  std::string pendingEntry;
  bool announceCellName = true;
  bool redrawNeeded = true;
  uint8_t recalcMode = 1;
  std::string sheetName;
  std::string fileName;

 private:
  using Row = std::array<std::unique_ptr<TCELULA>, kSheetColumns>;
  SheetEvents& events_;
  std::vector<std::unique_ptr<Row>> rows_;  // index 1..50000
};

}  // namespace celunova
