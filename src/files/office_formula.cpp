// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_formula.h"

#include "files/office_formula_reader.h"
#include "files/office_formula_writer.h"
#include "files/office_from_our_formula.h"
#include "files/our_formula_from_office.h"

namespace celunova {
namespace {

// Translates cell formulas between our language and the office one, with a FormulaTree as the step
// between, and moves shared OOXML formulas to another cell. Each direction reads its input into a
// tree and prints that tree in the other language; text that cannot be read or expressed gives
// nullopt. A shared formula is read, its references are moved in the tree and it is printed again.
// There a coordinate of 0 (whole column or row) or an absolute one stays as it is.
bool shift(int& coordinate, bool absolute, int delta, int max) {
  if (coordinate == 0 || absolute) return true;
  coordinate += delta;
  return coordinate >= 1 && coordinate <= max;
}

bool shift(OfficeRef& ref, int dcol, int drow) {
  return shift(ref.col, ref.absCol, dcol, kMaxOfficeColumn) &&
         shift(ref.row, ref.absRow, drow, kMaxOfficeRow);
}

}  // namespace

std::optional<std::string> officeFormulaText(std::string_view ourText, FormulaDialect dialect) {
  if (!ourText.starts_with('=')) return std::nullopt;
  const std::optional<FormulaTree> tree = officeTreeFromOurFormula(ourText.substr(1));
  if (!tree) return std::nullopt;
  const std::string body = writeOfficeFormula(*tree, dialect);
  return dialect == FormulaDialect::kOdf ? "of:=" + body : body;
}

std::optional<std::string> ourFormulaText(std::string_view officeText, FormulaDialect dialect) {
  if (dialect == FormulaDialect::kOdf) {
    const size_t equals = officeText.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view prefix = officeText.substr(0, equals);
    // This prefix switches to Excel syntax, so the rest is read with commas and bare A1
    // references. An empty prefix, as in "=1", keeps the ODF syntax.
    if (prefix == "msoxl:") {
      dialect = FormulaDialect::kOoxml;
    } else if (prefix != "of:" && prefix != "oooc:" && !prefix.empty()) {
      return std::nullopt;
    }
    officeText.remove_prefix(equals + 1);
  }
  const std::optional<FormulaTree> tree = readOfficeFormula(officeText, dialect);
  if (!tree) return std::nullopt;
  const std::optional<std::string> body = ourFormulaFromOfficeTree(*tree);
  if (!body) return std::nullopt;
  return "=" + *body;
}

std::optional<std::string> shiftedOfficeFormula(std::string_view body, int dcol, int drow) {
  std::optional<FormulaTree> tree = readOfficeFormula(body, FormulaDialect::kOoxml);
  if (!tree) return std::nullopt;
  for (FormulaNode& n : tree->nodes) {
    if (n.kind != FormulaNode::kRef && n.kind != FormulaNode::kRange) continue;
    // One reference off the sheet refuses the whole formula: A1 with dcol -1 would get column 0.
    // The tree may be half moved by then, but it is dropped.
    if (!shift(n.ref, dcol, drow)) return std::nullopt;
    if (n.kind == FormulaNode::kRange && !shift(n.ref2, dcol, drow)) return std::nullopt;
  }
  return writeOfficeFormula(*tree, FormulaDialect::kOoxml);
}

}  // namespace celunova
