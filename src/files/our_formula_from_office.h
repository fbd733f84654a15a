// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a formula tree in our formula language, when our language can say
// the same: every function with an equivalent (SUM is SOMA, and a SUM of
// several parts a sum of SOMAs), the shapes our own export writes for FRAC,
// RAND, ARRED, CONTA, HOJE and a comparison standing alone, ranges as
// blocks (A1..B3, "$" kept, a whole column A$1..A$50000), and the office
// operators ^ and % as ELEV and a division by 100. Nothing when it cannot:
// another function, a text joined with &, a comparison inside arithmetic, a
// cell off our sheet.
#pragma once

#include <optional>
#include <string>

#include "files/office_formula_tree.h"

namespace celunova {

// The formula without its "=".
std::optional<std::string> ourFormulaFromOfficeTree(const FormulaTree& tree);

}  // namespace celunova
