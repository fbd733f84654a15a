// SPDX-License-Identifier: GPL-3.0-or-later
// Which formulas read a cell: the reverse of what the compiled codes read, so
// that a recalculation can start from the changed cells and reach only the
// formulas that depend on them. Single references are indexed by the cell
// they name; blocks by the bands of rows they cover, and a block taller than
// a few bands is kept in one list that every question looks at.
//
// The bulk of the index is two packed tables built from the whole cache; a
// formula whose code changes afterwards has its packed entries voided and its
// reads kept in small hash tables instead, until there are enough of those to
// make packing everything again worthwhile. Owned by the SheetEngine beside
// its FormulaCache; not thread-safe.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sheet/cell_place.h"
#include "sheet/formula_cache.h"

namespace celunova {

class ReaderIndex {
 public:
  // Indexes every code of the cache afresh.
  void rebuild(const FormulaCache& cache);
  // Before the code of `key` is replaced or removed: `code` is its code now.
  void forget(uint32_t key, const uint32_t* code);
  // After the code of `key` was stored.
  void note(uint32_t key, const uint32_t* code);
  // True when the formulas noted since the last rebuild are so many that a
  // rebuild is cheaper than keeping them apart.
  bool wantsRebuild() const;

  // Calls visit(reader) for every formula whose code reads the cell, by
  // reference or through a block (a formula may be visited more than once).
  template <typename Visit>
  void forEachReader(const FormulaCache& cache, CellPlace place, Visit&& visit) const;

 private:
  static constexpr int kBandShift = 6;  // 64 rows a band
  static constexpr int kTallBands = 8;  // blocks over more bands are "tall"
  static uint32_t bandOf(int row) { return static_cast<uint32_t>(row) >> kBandShift; }
  bool voided(uint32_t key) const { return key >= packedLimit_ || voided_[key]; }
  template <typename Edge>
  static void forEachEdge(const uint32_t* code, Edge&& edge);
  static bool blockHolds(const uint32_t* code, CellPlace place);

  // Packed: readers of cell k at refReaders_[refStart_[k] .. refStart_[k+1]).
  std::vector<uint32_t> refStart_;
  std::vector<uint32_t> refReaders_;
  std::vector<uint32_t> bandStart_;
  std::vector<uint32_t> bandReaders_;
  std::vector<uint32_t> tall_;
  // A formula at or past packedLimit_, or voided, has no packed entries in use.
  std::vector<uint8_t> voided_;
  uint32_t packedLimit_ = 0;
  size_t packedCount_ = 0;
  // The reads of formulas noted since: cell or band -> reader.
  std::unordered_multimap<uint32_t, uint32_t> looseRefs_;
  std::unordered_multimap<uint32_t, uint32_t> looseBands_;
  std::vector<uint32_t> looseTall_;
  size_t looseCount_ = 0;
};

template <typename Edge>
void ReaderIndex::forEachEdge(const uint32_t* code, Edge&& edge) {
  // edge(isBand, where): a cell key, or a band; tall blocks give kTall.
  const CodeClass kind = codeClass(code);
  if (kind == kReference) {
    edge(false, code[1]);
    return;
  }
  if (kind != kNumeric && kind != kSlow) return;
  const uint32_t end = codeLength(code);
  for (uint32_t i = 1; i < end; i += opLength(code[i])) {
    const uint32_t word = code[i];
    const uint32_t opcode = word & 0xff;
    if (opcode == kOpRef) edge(false, word >> 8);
    if (opcode != kOpBlock || (word >> 8) == kFnConta) continue;
    const uint32_t first = bandOf(keyRow(code[i + 1]));
    const uint32_t last = bandOf(keyRow(code[i + 2]));
    if (last - first >= kTallBands) {
      edge(true, UINT32_MAX);
      continue;
    }
    for (uint32_t band = first; band <= last; ++band)
      edge(true, band);
  }
}

template <typename Visit>
void ReaderIndex::forEachReader(const FormulaCache& cache, CellPlace place, Visit&& visit) const {
  const uint32_t key = cellKey(place.col, place.row);
  if (key + 1 < refStart_.size()) {
    for (uint32_t i = refStart_[key]; i < refStart_[key + 1]; ++i) {
      if (!voided(refReaders_[i])) visit(refReaders_[i]);
    }
  }
  for (auto [it, end] = looseRefs_.equal_range(key); it != end; ++it)
    visit(it->second);
  auto byBlock = [&](uint32_t reader) {
    if (blockHolds(cache.codeAt(reader), place)) visit(reader);
  };
  const uint32_t band = bandOf(place.row);
  if (band + 1 < bandStart_.size()) {
    for (uint32_t i = bandStart_[band]; i < bandStart_[band + 1]; ++i) {
      if (!voided(bandReaders_[i])) byBlock(bandReaders_[i]);
    }
  }
  for (uint32_t reader : tall_) {
    if (!voided(reader)) byBlock(reader);
  }
  for (auto [it, end] = looseBands_.equal_range(band); it != end; ++it)
    byBlock(it->second);
  for (uint32_t reader : looseTall_)
    byBlock(reader);
}

}  // namespace celunova
