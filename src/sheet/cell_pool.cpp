// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/cell_pool.h"

#include <new>

namespace celunova {

// Reuses the slot given back last and carves a new one when no slot is free, opening another chunk
// once the last is full.
TCELULA* CellPool::take() {
  ++live_;
  if (!free_.empty()) {
    TCELULA* cell = free_.back();
    free_.pop_back();
    return new (cell) TCELULA();
  }
  if (usedInLastChunk_ == kChunkCells) {
    chunks_.push_back(std::unique_ptr<Chunk>(new Chunk));  // left uninitialised
    usedInLastChunk_ = 0;
  }
  return new (chunks_.back()->slot(usedInLastChunk_++)) TCELULA();
}

void CellPool::give(TCELULA* cell) {
  cell->~TCELULA();
  free_.push_back(cell);
  --live_;
}

void CellPool::clear() {
  chunks_.clear();
  free_.clear();
  // Counts as a full chunk, so the next take() allocates one.
  usedInLastChunk_ = kChunkCells;
  live_ = 0;
}

}  // namespace celunova
