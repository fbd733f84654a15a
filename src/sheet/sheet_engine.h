// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet engine over one Sheet: entry of typed texts, the formula
// reader in its check and evaluate modes, relocation, and recalculation.
// Created once beside the Sheet and passed by reference; it keeps a compiled
// form of each formula, the index of which formulas read which cells, and the
// order to compute the whole sheet in, all brought up to date from what
// changed in the sheet since the last recalculation. A recalculation
// computes only the formulas the changes reach, with the same results and
// reports as computing them all. Reports (a refused number, a formula that
// does not read or that a change breaks, an emptied cell, the results that
// changed, the end of a recalculation) go out through the sheet's SheetEvents.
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
#include "sheet/reader_index.h"
#include "sheet/reporter.h"
#include "sheet/sheet.h"

namespace celunova {

// True when the text reads as a typed number: an optional leading "-", then
// only digits, "," and "." (also when nothing follows the "-").
bool looksNumeric(std::string_view text);

// What entering a text into a cell came to.
enum class EntryOutcome : uint8_t {
  kStored,          // a number, a text, a formula that reads, or the cell emptied
  kFormulaRefused,  // kept as a text: the formula does not read (its message was given)
  kOffSheet,        // past column Z or off the sheet: nothing was stored
};

// Which formulas a recalculation computes. Either way every result ends as
// computing the whole sheet leaves it.
enum class RecalcScope : uint8_t {
  kReached,  // those the changes reach, and those that draw RAND or give today's date
  kWhole,    // every formula
};

// Whether the sheet is computed again after an entry.
enum class EntryRecalc : uint8_t {
  kNone,        // the caller computes later, or not at all
  kAlways,      // whatever came of the entry
  kWhenStored,  // only for kStored: the editor reopens on a refused formula
};

class SheetEngine {
 public:
  explicit SheetEngine(Sheet& sheet);
  SheetEngine(const SheetEngine&) = delete;
  SheetEngine& operator=(const SheetEngine&) = delete;

  // Where HOJE takes today's date from (the console's clock); by default the
  // system's local date.
  void setToday(TodaySource today);

  // A typed text into a cell: trailing blanks dropped, an empty text deletes
  // the cell, digits with "," or "." make a number; a text beginning with
  // "=" becomes a formula when it reads as one. Then, as asked, the sheet is
  // computed again.
  EntryOutcome enterCellText(CellPlace place, std::string_view text, EntryRecalc recalc);
  // Computes one formula cell now, reporting as it goes.
  void recalcCell(CellPlace place);
  // Brings every formula result up to date, each formula computed after the
  // formulas it reads, then tells the events (which redraw the sheet). A
  // formula's error is reported when it becomes one; a cell already "=ERRO"
  // stays quiet. The reports of `entered`, the cell just entered, are given
  // as they come; those of any other cell name it.
  void recalcAll(RecalcScope scope = RecalcScope::kReached, CellPlace entered = {});

  // The reader's check of a formula text without its "=": syntax, cell
  // ranges and function names, each failure reported; nothing is computed.
  bool checkFormula(std::string_view text);
  // The calls the reader makes for a formula text without its "=", operands
  // before the operator that takes them; nothing is computed or reported.
  // False when the text does not read as a formula.
  bool traceFormula(std::string_view text, ReaderTrace& trace);
  // "=ERRO" into a formula cell, its value kept.
  void storeError(CellPlace place) { evaluator_.storeError(place); }

  // The formula text with its references inside `area` moved by (dcol, drow).
  std::string relocateFormula(std::string_view text, int dcol, int drow, const CellArea& area);
  // The formula text after rows or columns moved under it (insert, remove).
  std::string shiftFormula(std::string_view text, const SheetShift& shift);

 private:
  // Classifies the text as number or alpha; false when nothing was stored.
  bool storeCellText(CellPlace place, std::string_view text);
  // `text` is the whole cell text with its "=": when it reads as a formula
  // the cell becomes a formula cell. The reader's message has been given
  // when it does not.
  bool checkFormulaCell(CellPlace place, std::string_view text);
  // `entered`: the key of the cell just entered, or kNoCell.
  void recalculate(RecalcScope scope, uint32_t entered);
  // False when the whole sheet was replaced: its results are not compared.
  bool refreshCache();
  void compileCell(CellPlace place, bool indexed);
  // The formulas the changed rows reach, ascending, into reached_; false when
  // they are so many that computing the whole sheet is cheaper.
  bool gatherReached();
  void computeOrder(const std::vector<uint32_t>& order, bool listChanges);
  void computeGroup(const std::vector<uint32_t>& order, size_t first, size_t end, bool listChanges);
  void computeCell(uint32_t key, bool listChanges);
  // Any code but a numeric one that ran without error.
  void computeOther(uint32_t key, TCELULA& cell, const uint32_t* code, const CellResult& before);
  void computeCycle(const std::vector<uint32_t>& order, size_t first, size_t end, bool listChanges);
  void holdReports(uint32_t key, const CellResult& before);
  // Lists the cell's result as changed unless it is its first or the same.
  void noteChange(CellPlace place, CellResult&& before, const TCELULA& cell);
  void readCell(CellPlace place, TCELULA& cell);

  Sheet& sheet_;
  Reporter reporter_;
  FormulaRandom random_;
  TodaySource today_;
  Evaluator evaluator_;
  FormulaReader reader_;
  FormulaCache cache_;
  ReaderIndex readers_;
  // Formulas every recalculation computes (RAND, HOJE).
  std::unordered_set<uint32_t> volatile_;
  std::vector<int32_t> changedRows_;
  std::vector<uint8_t> reachedMark_;
  std::vector<uint32_t> reached_;
  std::vector<uint32_t> reachedOrder_;
  std::vector<uint32_t> order_;
  bool orderValid_ = true;
  // Cells that stand for a cycle: its members and the formulas that are
  // nothing but a reference to one of them. Kept between recalculations.
  std::unordered_set<uint32_t> cycleCells_;
  uint32_t entered_ = kNoCell;
  // The results of a cycle's members, as they were before.
  std::vector<CellResult> before_;
  std::vector<ValueChange> changes_;
  ReaderTrace trace_;
  std::vector<uint32_t> code_;
  std::vector<double> scratch_;
};

}  // namespace celunova
