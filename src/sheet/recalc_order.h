// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which recalculation computes formulas: every formula after the
// formulas whose results it reads, so one pass leaves every result current.
// Formulas that read themselves through a chain of formulas (a cycle) are
// grouped and flagged. Built with an iterative Tarjan walk over the compiled
// codes: linear in formulas plus the cells they read, and no recursion, so a
// chain of 50000 formulas is safe.
//
// A recalculation after a change orders only the formulas the change
// reaches. Those are closed under "read by", so no formula outside them leads
// back into them: the walk over them alone meets them in the same order, and
// finds the same cycles, as the walk over the whole sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "sheet/formula_cache.h"

namespace celunova {

// An order entry is a cell key, possibly with these flags.
inline constexpr uint32_t kCycleMember = 1u << 31;
inline constexpr uint32_t kCycleFirst = 1u << 30;
inline constexpr uint32_t kKeyMask = kCycleFirst - 1;

void buildRecalcOrder(const FormulaCache& cache, std::vector<uint32_t>& order);

// The same for some formulas only: `keys` (ascending) must hold every
// formula that reads one of them. What they read outside `keys` is taken as
// computed. Their relative order is the one buildRecalcOrder gives them.
void buildReachedOrder(const FormulaCache& cache, const std::vector<uint32_t>& keys,
                       std::vector<uint32_t>& order);

}  // namespace celunova
