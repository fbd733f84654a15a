// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of one sheet as they stood at another moment, for undo and redo. The
// Sheet fills it while saving (see Sheet::startSaving) and swaps it with its
// own rows. The cells are records of that sheet's storage, given back when
// the rows are dropped, so a SavedRows must not outlive its sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "sheet/sheet.h"

namespace celunova {

class SavedRows {
 public:
  explicit SavedRows(Sheet& sheet) : sheet_(&sheet) {}
  SavedRows(SavedRows&& other) noexcept;
  SavedRows& operator=(SavedRows&& other) noexcept;
  ~SavedRows() { release(); }

  bool empty() const { return rows_.empty(); }
  // The memory the saved rows hold.
  size_t bytes() const { return bytes_; }
  // Saving past `limit` bytes drops what was saved and saves nothing more.
  void setLimit(size_t limit) { limit_ = limit; }
  bool overflowed() const { return overflowed_; }
  // Forgets the rows that hold exactly what the sheet's rows hold: handed
  // out for change, but not changed.
  void dropRowsLike(const Sheet& sheet);

 private:
  friend class Sheet;
  struct Saved {
    int32_t row;
    std::unique_ptr<Sheet::Row> cells;  // nullptr: the row had no cells
  };
  void add(int32_t row, std::unique_ptr<Sheet::Row> cells);
  void recount();
  void release();

  Sheet* sheet_;
  std::vector<Saved> rows_;
  size_t bytes_ = 0;
  size_t limit_ = std::numeric_limits<size_t>::max();
  bool overflowed_ = false;
};

}  // namespace celunova
