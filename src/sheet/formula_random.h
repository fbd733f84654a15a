// SPDX-License-Identifier: GPL-3.0-or-later
// The generator behind RAND, the same for the reader and the compiled path.
#pragma once

#include <cstdint>

namespace celunova {

// A pseudo-random generator that always starts from the same seed, so that
// every run of the program gives the same sequence. Copyable, so a caller can
// take back numbers it drew.
class FormulaRandom {
 public:
  // A whole number 0 <= k < n (0 when n < 1).
  double below(double n);

 private:
  uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

}  // namespace celunova
