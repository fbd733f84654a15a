// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_engine.h"

#include <ctime>
#include <utility>

#include "sheet/recalc_order.h"

namespace celunova {

namespace {

CalendarDate systemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string_view formulaBody(const std::string& text) {
  return text.empty() ? std::string_view() : std::string_view(text).substr(1);
}

}  // namespace

SheetEngine::SheetEngine(Sheet& sheet)
    : sheet_(sheet),
      reporter_(sheet.events()),
      today_(systemToday),
      evaluator_(sheet, reporter_, random_, today_),
      reader_(reporter_, evaluator_) {}

void SheetEngine::setToday(TodaySource today) {
  today_ = std::move(today);
}

bool SheetEngine::checkFormulaCell(CellPlace place, std::string_view text) {
  if (!checkFormula(text.empty() ? text : text.substr(1))) return false;
  if (TCELULA* cell = sheet_.cellAt(place)) cell->kind = kKindFormula;
  return true;
}

bool SheetEngine::checkFormula(std::string_view text) {
  return reader_.evaluateFormula(text, FormulaReader::Mode::kCheck);
}

std::string SheetEngine::relocateFormula(std::string_view text, int dcol, int drow,
                                         const CellArea& area) {
  return celunova::relocateFormula(text, dcol, drow, area, reporter_);
}

std::string SheetEngine::shiftFormula(std::string_view text, const SheetShift& shift) {
  return celunova::shiftFormula(text, shift, reporter_);
}

void SheetEngine::recalcCell(CellPlace place) {
  TCELULA* cell = sheet_.resultCell(place);
  if (cell && cell->kind == kKindFormula) readCell(place, *cell);
}

// The reader's own evaluation, which gives every message.
void SheetEngine::readCell(CellPlace place, TCELULA& cell) {
  if (reader_.evaluateFormula(formulaBody(cell.text), FormulaReader::Mode::kEvaluate) &&
      !reader_.errorFlag()) {
    evaluator_.storeResult(place);
  } else {
    evaluator_.storeError(place);
  }
}

void SheetEngine::recalcAll() {
  refreshCache();
  if (!orderValid_) {
    buildRecalcOrder(cache_, order_);
    orderValid_ = true;
  }
  cycleCells_.clear();
  for (size_t i = 0; i < order_.size();) {
    uint32_t entry = order_[i];
    if (!(entry & kCycleMember)) {
      computeCell(entry);
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < order_.size() && (order_[end] & kCycleMember) && !(order_[end] & kCycleFirst)) {
      ++end;
    }
    computeCycle(i, end);
    i = end;
  }
  reporter_.release();
  sheet_.events().recalculated();
}

void SheetEngine::computeCell(uint32_t key) {
  const CellPlace place = keyPlace(key);
  TCELULA* cell = sheet_.resultCell(place);
  const uint32_t* code = cache_.codeAt(key);
  if (!cell || !code) return;
  const Sheet& view = sheet_;
  switch (codeClass(code)) {
    case kNumeric: {
      FormulaRandom saved = random_;
      double value = 0;
      if (runNumeric(code, view, random_, scratch_, value)) {
        storeNumberResult(*cell, value);
        return;
      }
      random_ = saved;
      break;
    }
    case kText:
      storeTextResult(*cell, codeText(code));
      return;
    case kToday:
      storeTextResult(*cell, dateText(today_()));
      return;
    case kReference:
      if (!cycleCells_.empty() && cycleCells_.count(code[1])) {
        cycleCells_.insert(key);
        storeErrorResult(*cell);
        return;
      }
      storeReferenceResult(*cell, view.cellAt(keyPlace(code[1])));
      return;
    case kSlow:
      break;
  }
  reporter_.holdFor(key);
  readCell(place, *cell);
}

// Every member of a cycle ends as "=ERRO". Each is still read once, seeing the
// others as "=ERRO", so that its messages are given as for any failing cell.
void SheetEngine::computeCycle(size_t first, size_t end) {
  for (size_t i = first; i < end; ++i) {
    uint32_t key = order_[i] & kKeyMask;
    cycleCells_.insert(key);
    if (TCELULA* cell = sheet_.resultCell(keyPlace(key))) storeErrorResult(*cell);
  }
  for (size_t i = first; i < end; ++i) {
    uint32_t key = order_[i] & kKeyMask;
    TCELULA* cell = sheet_.resultCell(keyPlace(key));
    if (!cell) continue;
    reporter_.holdFor(key);
    readCell(keyPlace(key), *cell);
    storeErrorResult(*cell);
  }
}

void SheetEngine::refreshCache() {
  ChangedRows changed = sheet_.takeChangedRows();
  if (changed.all) {
    if (cache_.count() != 0) orderValid_ = false;
    cache_.clear();
    const Sheet& view = sheet_;
    const int last = view.lastUsedRow();
    for (int row = 1; row <= last; ++row) {
      if (!view.rowExists(row)) continue;
      for (int col = 1; col <= kSheetColumns; ++col)
        compileCell({col, row});
    }
  }
  for (int32_t row : changed.rows) {
    for (int col = 1; col <= kSheetColumns; ++col)
      compileCell({col, row});
  }
}

bool SheetEngine::traceFormula(std::string_view text, ReaderTrace& trace) {
  return reader_.evaluateFormula(text, FormulaReader::Mode::kTrace, &trace);
}

void SheetEngine::compileCell(CellPlace place) {
  const Sheet& view = sheet_;
  const TCELULA* cell = view.cellAt(place);
  uint32_t key = cellKey(place.col, place.row);
  if (!cell || cell->kind != kKindFormula) {
    if (cache_.remove(key)) orderValid_ = false;
    return;
  }
  bool ok = reader_.evaluateFormula(formulaBody(cell->text), FormulaReader::Mode::kTrace, &trace_);
  compileTrace(trace_, ok, code_);
  if (cache_.store(key, code_)) orderValid_ = false;
}

}  // namespace celunova
