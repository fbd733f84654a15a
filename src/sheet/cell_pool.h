// SPDX-License-Identifier: GPL-3.0-or-later
// Storage for the sheet's cells: records are carved from large chunks, so a
// full sheet of 1.3 million cells pays no allocator overhead per cell and keeps
// neighbouring cells close in memory. A record keeps its address until it is
// given back. Owned by the Sheet, which gives back every live record before
// the pool is cleared or destroyed.
#pragma once

#include <memory>
#include <vector>

#include "sheet/cell.h"

namespace celunova {

class CellPool {
 public:
  CellPool() = default;
  CellPool(const CellPool&) = delete;
  CellPool& operator=(const CellPool&) = delete;
  ~CellPool() = default;

  // A record with the defaults of a new cell.
  TCELULA* take();
  // Releases the record's strings and keeps its place for the next take().
  void give(TCELULA* cell);
  // Frees the chunks; every record must have been given back (the pool never
  // destroys a live record itself).
  void clear();
  // Records in use (taken and not given back).
  size_t live() const { return live_; }
  // Records carved so far, in use or free.
  size_t records() const { return chunks_.size() * kChunkCells - (kChunkCells - usedInLastChunk_); }

 private:
  static constexpr size_t kChunkCells = 4096;
  // Raw storage: records are constructed on take() and destroyed on give(),
  // so an unused slot costs no string.
  struct Chunk {
    alignas(TCELULA) unsigned char bytes[kChunkCells * sizeof(TCELULA)];
    TCELULA* slot(size_t i) { return reinterpret_cast<TCELULA*>(bytes) + i; }
  };
  std::vector<std::unique_ptr<Chunk>> chunks_;
  size_t usedInLastChunk_ = kChunkCells;
  std::vector<TCELULA*> free_;
  size_t live_ = 0;
};

}  // namespace celunova
