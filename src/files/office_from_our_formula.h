// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one of our formulas (without its "=") into a tree with the office
// meaning: each function becomes the office function or small expression
// that computes the same (SOMA(A1..B3) is SUM(A1:B3), CONTA(A1..B3) is
// ROWS(A1:B3)*COLUMNS(A1:B3)), and a comparison that is the whole formula is
// IF(comparison,1,0), so that the office cell holds the number ours does.
#pragma once

#include <optional>
#include <string_view>

#include "files/office_formula_tree.h"

namespace celunova {

// Nothing when the text does not read as a formula.
std::optional<FormulaTree> officeTreeFromOurFormula(std::string_view body);

}  // namespace celunova
