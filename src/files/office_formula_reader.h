// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an office formula (the body, without "=" or "of:=") into a tree.
// Only what a translation can use is read: numbers, strings, booleans,
// references and ranges of the formula's own sheet, operators and function
// calls. Anything else (another sheet, a defined name, an error literal, an
// array, an empty argument, nesting deeper than a hostile file should need)
// fails the reading, and the cell keeps its cached value instead.
#pragma once

#include <optional>
#include <string_view>

#include "files/office_formula_tree.h"

namespace celunova {

std::optional<FormulaTree> readOfficeFormula(std::string_view body, FormulaDialect dialect);

// "A1", "$B$7", and also a lone column ("C") or row ("12"); nothing for
// anything else or a place off the office sheet.
std::optional<OfficeRef> officeRefFromText(std::string_view text);

}  // namespace celunova
