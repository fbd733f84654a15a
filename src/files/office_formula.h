// SPDX-License-Identifier: GPL-3.0-or-later
// Formulas between our language and the office suites', both ways, as the
// XLSX and ODS readers and writers need them (docs/office-formats.md). Pure;
// texts are cp1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/office_formula_tree.h"

namespace celunova {

// Our formula (its text with the "=") as the office cell holds it: the body
// alone for OOXML (SUM(A1:B3)), "of:=SUM([.A1:.B3])" for ODF. Nothing when
// the text does not read as one of our formulas.
std::optional<std::string> officeFormulaText(std::string_view ourText, FormulaDialect dialect);

// An office cell's formula, as the file has it, in our language with its
// "=". For ODF the namespace prefix decides the syntax ("of:=", "oooc:=",
// or "msoxl:=" for Excel's). Nothing when our language has no equivalent.
std::optional<std::string> ourFormulaText(std::string_view officeText, FormulaDialect dialect);

// An OOXML shared formula as it reads in a cell dcol columns and drow rows
// away from the cell that holds its text; nothing when it does not read or
// a reference would leave the office sheet.
std::optional<std::string> shiftedOfficeFormula(std::string_view body, int dcol, int drow);

}  // namespace celunova
