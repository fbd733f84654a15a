// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/reader_index.h"

#include <algorithm>

namespace celunova {

namespace {

// Counting sort of (where, reader) pairs into start offsets and readers; the
// offsets reach one past the highest place counted.
class Packer {
 public:
  // Counts sit two places up, leaving start_[where + 1] free as the cursor of put(). Two readers
  // of place 0 and one of place 1 give [0,0,2,1].
  void count(uint32_t where) {
    if (where + 2 >= start_.size()) start_.resize(where + 3, 0);
    ++start_[where + 2];
  }
  void place() {
    // The running sum turns the example into [0,0,2,3]: start_[where + 1] is where the readers of
    // a place begin, and the last element is the total.
    for (size_t i = 2; i < start_.size(); ++i)
      start_[i] += start_[i - 1];
    readers_.resize(start_.empty() ? 0 : start_.back());
  }
  // Needs place() first and one call per counted pair; the cursors then end at the next place's
  // start, [0,2,3,3].
  void put(uint32_t where, uint32_t reader) { readers_[start_[where + 1]++] = reader; }
  void take(std::vector<uint32_t>& start, std::vector<uint32_t>& readers) {
    // The last offset now repeats the total; without it [0,2,3] remains.
    if (!start_.empty()) start_.pop_back();
    start.swap(start_);
    readers.swap(readers_);
  }

 private:
  std::vector<uint32_t> start_;
  std::vector<uint32_t> readers_;
};

// Erases a single pair, because a formula reading a cell twice has two equal pairs and forget()
// calls this once per read.
void eraseReader(std::unordered_multimap<uint32_t, uint32_t>& map, uint32_t where,
                 uint32_t reader) {
  for (auto [it, end] = map.equal_range(where); it != end; ++it) {
    if (it->second == reader) {
      map.erase(it);
      return;
    }
  }
}

}  // namespace

void ReaderIndex::rebuild(const FormulaCache& cache) {
  const uint32_t limit = static_cast<uint32_t>(cache.keyLimit());
  Packer refs;
  Packer bands;
  tall_.clear();
  // Pass 0 counts and pass 1 fills, so both must walk the same edges.
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t key = 0; key < limit; ++key) {
      const uint32_t* code = cache.codeAt(key);
      if (!code) continue;
      forEachEdge(code, [&](bool isBand, uint32_t where) {
        Packer& packer = isBand ? bands : refs;
        // The tall marker must not reach the Packer, where where + 2 would wrap around.
        if (isBand && where == UINT32_MAX) {
          if (pass == 1) tall_.push_back(key);
        } else if (pass == 0) {
          packer.count(where);
        } else {
          packer.put(where, key);
        }
      });
    }
    if (pass == 0) {
      refs.place();
      bands.place();
    }
  }
  refs.take(refStart_, refReaders_);
  bands.take(bandStart_, bandReaders_);
  // Keys are visited in ascending order, so repeats from several tall blocks in one formula are
  // adjacent.
  tall_.erase(std::unique(tall_.begin(), tall_.end()), tall_.end());
  voided_.assign(limit, 0);
  packedLimit_ = limit;
  packedCount_ = cache.count();
  looseRefs_.clear();
  looseBands_.clear();
  looseTall_.clear();
  looseCount_ = 0;
}

void ReaderIndex::forget(uint32_t key, const uint32_t* code) {
  if (!code) return;
  // Packed entries still in use mean no loose ones exist, so marking the key is enough.
  if (key < packedLimit_ && !voided_[key]) {
    voided_[key] = 1;
    return;
  }
  forEachEdge(code, [&](bool isBand, uint32_t where) {
    if (!isBand) {
      eraseReader(looseRefs_, where, key);
    } else if (where != UINT32_MAX) {
      eraseReader(looseBands_, where, key);
    } else if (auto it = std::find(looseTall_.begin(), looseTall_.end(), key);
               it != looseTall_.end()) {
      looseTall_.erase(it);
    }
  });
  --looseCount_;
}

void ReaderIndex::note(uint32_t key, const uint32_t* code) {
  // Needed even for a key without packed entries: otherwise a later forget() would stop at the
  // voided_ test and leave the loose entries behind.
  if (key < packedLimit_) voided_[key] = 1;
  forEachEdge(code, [&](bool isBand, uint32_t where) {
    if (!isBand) {
      looseRefs_.emplace(where, key);
    } else if (where != UINT32_MAX) {
      looseBands_.emplace(where, key);
    } else if (std::find(looseTall_.begin(), looseTall_.end(), key) == looseTall_.end()) {
      looseTall_.push_back(key);
    }
  });
  ++looseCount_;
}

bool ReaderIndex::wantsRebuild() const {
  // With 80000 packed formulas this takes 10001 loose ones; with 8000 the floor decides, at 4097.
  return looseCount_ > 4096 && looseCount_ > packedCount_ / 8;
}

// Bands ignore columns and round rows to 64, so candidates are checked exactly here: A65..A70 is
// listed under band 1, but does not hold B100.
bool ReaderIndex::blockHolds(const uint32_t* code, CellPlace place) {
  if (codeClass(code) != kNumeric && codeClass(code) != kSlow) return false;
  const uint32_t end = codeLength(code);
  for (uint32_t i = 1; i < end; i += opLength(code[i])) {
    const uint32_t word = code[i];
    if ((word & 0xff) != kOpBlock || (word >> 8) == kFnConta) continue;
    const CellPlace first = keyPlace(code[i + 1]);
    const CellPlace last = keyPlace(code[i + 2]);
    if (first.col <= place.col && place.col <= last.col && first.row <= place.row &&
        place.row <= last.row) {
      return true;
    }
  }
  return false;
}

}  // namespace celunova
