// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/recalc_order.h"

#include <algorithm>
#include <cstdint>

namespace celunova {

namespace {

// Turns compiled formula codes into a computing order. ReadCursor yields, one at a time, the
// formula cells that a formula reads; Tarjan follows those reads depth first on its own frame
// stack and appends each group of mutually reading formulas once what the group reads has been
// appended. The two build functions share this walk: one starts it from the formulas in the whole
// cache, the other from a given list, skipping reads that lead outside it.
constexpr uint32_t kNone = UINT32_MAX;

// Walks the formula cells one formula reads, resumably, so that the walk of a
// large block needs no list of its cells.
class ReadCursor {
 public:
  ReadCursor(const FormulaCache& cache, uint32_t key)
      : cache_(&cache), code_(cache.codeAt(key)), end_(codeLength(code_)) {
    CodeClass kind = codeClass(code_);
    if (kind == kReference) {
      single_ = code_[1];
      // i_ starts at 1, so an end_ of 0 switches off the word scan and leaves only the single key
      // to give.
      end_ = 0;
    } else if (kind != kNumeric && kind != kSlow) {
      end_ = 0;
    }
  }

  // The next formula cell read, or kNone.
  uint32_t next() {
    for (;;) {
      if (single_ != kNone) {
        uint32_t key = single_;
        single_ = kNone;
        if (cache_->has(key)) return key;
        continue;
      }
      if (inBlock_) {
        uint32_t key = nextInBlock();
        if (key != kNone) return key;
        inBlock_ = false;
      }
      if (i_ >= end_) return kNone;
      uint32_t word = code_[i_];
      uint32_t op = word & 0xff;
      if (op == kOpRef) {
        ++i_;
        if (cache_->has(word >> 8)) return word >> 8;
      } else {
        // The operand above the low 8 bits names the block's function, and the next two words are
        // its corner keys. CONTA blocks are stepped over, so A1 =@CONTA(A1..B3) does not count as
        // reading itself.
        if (op == kOpBlock && (word >> 8) != kFnConta) startBlock(code_[i_ + 1], code_[i_ + 2]);
        // Moved past the block before its cells are given, so the scan resumes behind it once
        // nextInBlock() runs out.
        i_ += opLength(word);
      }
    }
  }

 private:
  void startBlock(uint32_t first, uint32_t last) {
    area_ = {keyPlace(first), keyPlace(last)};
    col_ = area_.first.col;
    row_ = area_.first.row;
    inBlock_ = true;
  }

  // Goes row by row: A1..B2 gives A1, B1, A2, B2, less the cells without a formula. The position
  // advances before the test, so a return leaves it on the cell to try next.
  uint32_t nextInBlock() {
    while (row_ <= area_.last.row) {
      uint32_t key = cellKey(col_, row_);
      if (++col_ > area_.last.col) {
        col_ = area_.first.col;
        ++row_;
      }
      if (cache_->has(key)) return key;
    }
    return kNone;
  }

  const FormulaCache* cache_;
  const uint32_t* code_;
  uint32_t i_ = 1;
  uint32_t end_;
  uint32_t single_ = kNone;
  bool inBlock_ = false;
  CellArea area_{};
  int col_ = 0;
  int row_ = 0;
};

struct Frame {
  uint32_t key;
  ReadCursor cursor;
};

// Slots are the keys themselves over the whole sheet, or positions in the
// ascending list of the keys walked.
class Tarjan {
 public:
  Tarjan(const FormulaCache& cache, std::vector<uint32_t>& order,
         const std::vector<uint32_t>* within)
      : cache_(cache),
        order_(order),
        within_(within),
        index_(within ? within->size() : cache.keyLimit(), 0),
        low_(index_.size(), 0),
        flags_(index_.size(), 0) {}

  // For A1 =B1+1 and B1 =A1+1, A1 gets index 1 and B1 index 2. B1 finds A1 on the stack, so its
  // low becomes 1 and it emits nothing; back at A1, low equals index and both come out as one
  // cycle.
  void visit(uint32_t root) {
    if (index_[slot(root)] != 0) return;
    enter(root);
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      // Copied because enter() below may grow frames_ and leave `frame` dangling.
      uint32_t v = frame.key;
      uint32_t w = frame.cursor.next();
      if (w != kNone) {
        size_t sw = slot(w);
        if (sw == kOutside) continue;
        size_t sv = slot(v);
        // A formula reading itself forms a group of one, which only this flag tells from an
        // ordinary formula.
        if (w == v) flags_[sv] |= kSelfRead;
        if (index_[sw] == 0) {
          enter(w);
        } else if (flags_[sw] & kOnStack) {
          // A formula already off the stack belongs to a finished group and must not lower this
          // one's low.
          low_[sv] = std::min(low_[sv], index_[sw]);
        }
        continue;
      }
      size_t sv = slot(v);
      if (low_[sv] == index_[sv]) emitComponent(v);
      frames_.pop_back();
      if (!frames_.empty()) {
        size_t parent = slot(frames_.back().key);
        low_[parent] = std::min(low_[parent], low_[sv]);
      }
    }
  }

 private:
  static constexpr uint8_t kOnStack = 1;
  static constexpr uint8_t kSelfRead = 2;
  static constexpr size_t kOutside = SIZE_MAX;

  size_t slot(uint32_t key) const {
    if (!within_) return key;
    auto it = std::lower_bound(within_->begin(), within_->end(), key);
    return it != within_->end() && *it == key ? static_cast<size_t>(it - within_->begin())
                                              : kOutside;
  }

  void enter(uint32_t key) {
    size_t s = slot(key);
    // Numbers start at 1, since 0 in index_ means not met yet.
    index_[s] = low_[s] = ++counter_;
    flags_[s] |= kOnStack;
    stack_.push_back(key);
    frames_.push_back({key, ReadCursor(cache_, key)});
  }

  void emitComponent(uint32_t root) {
    // The group is the top of stack_ from its root upwards, and it is written in the order its
    // members were entered.
    size_t first = stack_.size();
    do {
      --first;
    } while (stack_[first] != root);
    bool cycle = stack_.size() - first > 1 || (flags_[slot(root)] & kSelfRead);
    for (size_t i = first; i < stack_.size(); ++i) {
      uint32_t key = stack_[i];
      flags_[slot(key)] &= static_cast<uint8_t>(~kOnStack);
      uint32_t entry = key;
      // The flags share the word with the key, so keys must stay below bit 30. A formula outside a
      // cycle is stored as its bare key.
      if (cycle) entry |= kCycleMember | (i == first ? kCycleFirst : 0);
      order_.push_back(entry);
    }
    stack_.resize(first);
  }

  const FormulaCache& cache_;
  std::vector<uint32_t>& order_;
  const std::vector<uint32_t>* within_;
  std::vector<uint32_t> index_;
  std::vector<uint32_t> low_;
  std::vector<uint8_t> flags_;
  std::vector<uint32_t> stack_;
  std::vector<Frame> frames_;
  uint32_t counter_ = 0;
};

}  // namespace

void buildRecalcOrder(const FormulaCache& cache, std::vector<uint32_t>& order) {
  order.clear();
  if (cache.count() == 0) {
    order.shrink_to_fit();
    return;
  }
  order.reserve(cache.count());
  Tarjan tarjan(cache, order, nullptr);
  for (uint32_t key = 0; key < cache.keyLimit(); ++key) {
    if (cache.has(key)) tarjan.visit(key);
  }
}

void buildReachedOrder(const FormulaCache& cache, const std::vector<uint32_t>& keys,
                       std::vector<uint32_t>& order) {
  order.clear();
  Tarjan tarjan(cache, order, &keys);
  for (uint32_t key : keys)
    tarjan.visit(key);
}

}  // namespace celunova
