// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet engine over one Sheet: entry of typed texts, the formula
// reader in its check and evaluate modes, relocation, and the recalculation
// of the whole sheet. Created once beside the Sheet and passed by reference;
// it keeps a compiled form of each formula and the order to compute them in,
// both rebuilt from what changed in the sheet since the last recalculation.
// Reports go out through the sheet's SheetEvents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sheet/formula_cache.h"
#include "sheet/formula_evaluator.h"
#include "sheet/formula_math.h"
#include "sheet/formula_reader.h"
#include "sheet/formula_relocation.h"
#include "sheet/reporter.h"
#include "sheet/sheet.h"

namespace celunova {

// True when the text reads as a typed number: an optional leading "-", then
// only digits, "," and "." (also when nothing follows the "-").
bool looksNumeric(std::string_view text);

class SheetEngine {
 public:
  explicit SheetEngine(Sheet& sheet);
  SheetEngine(const SheetEngine&) = delete;
  SheetEngine& operator=(const SheetEngine&) = delete;

  // Where HOJE takes today's date from (the console's clock); by default the
  // system's local date.
  void setToday(TodaySource today);

  // Stores a typed text into a cell and classifies it as number or alpha;
  // an empty text deletes the cell. False only when col > 26.
  bool storeCellText(int col, int row, std::string_view text);
  // `text` is the whole cell text with its "=": when it reads as a formula
  // the cell (which must exist) becomes a formula cell. The reader's message
  // has been given when it does not.
  bool checkFormulaCell(int col, int row, std::string_view text);
  // Computes one formula cell now, reporting as it goes.
  void recalcCell(int col, int row);
  // Computes every formula cell, each after the formulas it reads, then
  // tells the events (which redraw the sheet).
  void recalcAll();

  // The reader on a formula text without its "=": check only, or compute
  // (the result stays on the operand stack until storeResult).
  bool evaluateFormula(std::string_view text, bool execute);
  bool errorFlag() const { return reader_.errorFlag(); }
  void storeResult(int col, int row) { evaluator_.storeResult(col, row, reader_.errorFlag()); }
  void storeError(int col, int row) { evaluator_.storeError(col, row); }

  std::string relocateFormula(std::string_view text, int dcol, int drow, int colMin, int rowMin,
                              int colMax, int rowMax);

 private:
  void refreshCache();
  void compileCell(int col, int row);
  void computeCell(uint32_t key);
  void computeCycle(size_t first, size_t end);
  void readCell(int col, int row, TCELULA& cell);

  Sheet& sheet_;
  Reporter reporter_;
  FormulaRandom random_;
  TodaySource today_;
  Evaluator evaluator_;
  FormulaReader reader_;
  FormulaCache cache_;
  std::vector<uint32_t> order_;
  // Cells of this pass that stand for a cycle: its members and the formulas
  // that are nothing but a reference to one of them.
  std::unordered_set<uint32_t> cycleCells_;
  bool orderValid_ = true;
  ReaderTrace trace_;
  std::vector<uint32_t> code_;
  std::vector<double> scratch_;
};

}  // namespace celunova
