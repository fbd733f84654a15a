// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_random.h"

#include <cmath>

namespace celunova {

double FormulaRandom::below(double n) {
  // xorshift64*: small, fast and the same on every platform.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  uint64_t bits = state_ * 0x2545F4914F6CDD1DULL;
  double unit = static_cast<double>(bits >> 11) * 0x1.0p-53;
  if (n < 1) return 0;
  double k = std::floor(unit * n);
  return k < n ? k : n - 1;
}

}  // namespace celunova
