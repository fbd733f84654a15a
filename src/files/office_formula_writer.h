// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a formula tree as an office formula body (without "=" or "of:="),
// with the parentheses the office precedence needs and no others.
#pragma once

#include <string>

#include "files/office_formula_tree.h"

namespace celunova {

std::string writeOfficeFormula(const FormulaTree& tree, FormulaDialect dialect);

// "A".."Z", "AA".., for column 1 and up.
std::string officeColumnName(int col);

}  // namespace celunova
