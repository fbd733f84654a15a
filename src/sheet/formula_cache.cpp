// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_cache.h"

#include <algorithm>

namespace celunova {

bool FormulaCache::store(uint32_t key, const std::vector<uint32_t>& code) {
  // The index grows with the highest key, so a small sheet keeps it small.
  if (key >= index_.size()) {
    index_.resize(std::min<size_t>(std::max<size_t>(key + 1, index_.size() * 3 / 2),
                                   cellKey(0, kSheetRows + 1)),
                  0);
  }
  if (const uint32_t* old = codeAt(key)) {
    uint32_t length = codeLength(old);
    if (length == code.size() && std::equal(code.begin(), code.end(), old)) return false;
    garbage_ += length;
  } else {
    ++count_;
  }
  // Growing by half instead of doubling keeps a full sheet's codes (tens of
  // megabytes) from briefly needing three times their size.
  if (arena_.size() + code.size() > arena_.capacity()) {
    arena_.reserve(arena_.size() + arena_.size() / 2 + code.size() + 1024);
  }
  index_[key] = static_cast<uint32_t>(arena_.size()) + 1;
  keyLimit_ = std::max(keyLimit_, static_cast<size_t>(key) + 1);
  arena_.insert(arena_.end(), code.begin(), code.end());
  if (garbage_ > 1024 && garbage_ > arena_.size() / 2) pack();
  return true;
}

bool FormulaCache::remove(uint32_t key) {
  const uint32_t* old = codeAt(key);
  if (!old) return false;
  garbage_ += codeLength(old);
  index_[key] = 0;
  --count_;
  if (count_ == 0) clear();
  return true;
}

void FormulaCache::clear() {
  index_.clear();
  index_.shrink_to_fit();
  arena_.clear();
  arena_.shrink_to_fit();
  garbage_ = 0;
  count_ = 0;
  keyLimit_ = 0;
}

void FormulaCache::pack() {
  std::vector<uint32_t> packed;
  packed.reserve(arena_.size() - garbage_);
  for (uint32_t& offset : index_) {
    if (offset == 0) continue;
    const uint32_t* code = arena_.data() + offset - 1;
    offset = static_cast<uint32_t>(packed.size()) + 1;
    packed.insert(packed.end(), code, code + codeLength(code));
  }
  arena_.swap(packed);
  garbage_ = 0;
}

}  // namespace celunova
