// SPDX-License-Identifier: MIT
// Integers as Portuguese words ("mil e quinhentos"), for 0 <= n < 10^15.
#pragma once

#include <cstdint>
#include <string>

namespace celunova {

std::string numberToWords(int64_t n);

}  // namespace celunova
