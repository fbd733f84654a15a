// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/saved_rows.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

namespace celunova {
namespace {

// Holds sheet rows under a byte limit. add() takes ownership of a row and counts its estimated
// size; going over the limit gives back all that is held, and later rows are then given back on
// arrival. dropRowsLike() discards the saved rows that equal the sheet's present ones. Cells go
// back through the sheet's giveBack() before their row is destroyed.
size_t stringBytes(const std::string& s) {
  // A capacity no larger than an empty string's lies inside the string object, which sizeof
  // already counts. Beyond that, the extra byte is the terminator.
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

size_t rowBytes(const Sheet::Row* row) {
  // A null row still costs its pointer and row number.
  size_t bytes = sizeof(Sheet::Row*) + sizeof(int32_t);
  if (!row) return bytes;
  bytes += sizeof(Sheet::Row);
  for (const TCELULA* cell : *row) {
    if (cell) bytes += sizeof(TCELULA) + stringBytes(cell->text) + stringBytes(cell->resultText);
  }
  return bytes;
}

// Bit for bit, so that a value that is not a number equals itself.
bool sameCell(const TCELULA& a, const TCELULA& b) {
  return a.text == b.text && a.resultText == b.resultText &&
         std::bit_cast<uint64_t>(a.value) == std::bit_cast<uint64_t>(b.value) && a.kind == b.kind &&
         a.resultKind == b.resultKind && a.format == b.format && a.decimals == b.decimals &&
         a.justify == b.justify;
}

bool sameRow(const Sheet::Row* a, const Sheet::Row* b) {
  if (!a || !b) return a == b;
  for (size_t col = 0; col < a->size(); ++col) {
    const TCELULA* x = (*a)[col];
    const TCELULA* y = (*b)[col];
    if (!x || !y) {
      if (x != y) return false;
    } else if (!sameCell(*x, *y)) {
      return false;
    }
  }
  return true;
}

}  // namespace

SavedRows::SavedRows(SavedRows&& other) noexcept
    : sheet_(other.sheet_),
      rows_(std::move(other.rows_)),
      bytes_(std::exchange(other.bytes_, 0)),
      limit_(other.limit_),
      overflowed_(other.overflowed_) {
  other.rows_.clear();
}

SavedRows& SavedRows::operator=(SavedRows&& other) noexcept {
  if (this == &other) return *this;
  // Must come before sheet_ is replaced, because the rows held so far go back to the old sheet.
  release();
  sheet_ = other.sheet_;
  rows_ = std::move(other.rows_);
  other.rows_.clear();
  bytes_ = std::exchange(other.bytes_, 0);
  limit_ = other.limit_;
  overflowed_ = other.overflowed_;
  return *this;
}

void SavedRows::dropRowsLike(const Sheet& sheet) {
  const auto same = [&](Saved& s) {
    if (!sameRow(s.cells.get(), sheet.row(s.row))) return false;
    // Measured before giveBack() takes the cells. The total stays right only if the row still
    // measures what was counted for it; recount() sums afresh.
    bytes_ -= rowBytes(s.cells.get());
    if (s.cells) sheet_->giveBack(*s.cells);
    return true;
  };
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), same), rows_.end());
}

void SavedRows::add(int32_t row, std::unique_ptr<Sheet::Row> cells) {
  if (overflowed_) {
    if (cells) sheet_->giveBack(*cells);
    return;
  }
  bytes_ += rowBytes(cells.get());
  rows_.push_back({row, std::move(cells)});
  // The new row is already in rows_, so release() gives it back too. With a limit of 1000, 900
  // held and 200 added make 1100, and nothing is kept.
  if (bytes_ > limit_) {
    release();
    overflowed_ = true;
  }
}

void SavedRows::recount() {
  bytes_ = 0;
  for (const Saved& s : rows_)
    bytes_ += rowBytes(s.cells.get());
}

// Leaves overflowed_ as it is, so after an overflow add() goes on refusing rows.
void SavedRows::release() {
  for (Saved& s : rows_) {
    if (s.cells) sheet_->giveBack(*s.cells);
  }
  rows_.clear();
  bytes_ = 0;
}

}  // namespace celunova
