// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_engine.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "sheet/recalc_order.h"

namespace celunova {

namespace {

// More changed rows than this are taken as a change of the whole sheet.
constexpr size_t kBulkRows = 1024;

CalendarDate systemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string_view formulaBody(const std::string& text) {
  // substr(1) on an empty text would throw, so that case gives an empty view.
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
  // The non-const cellAt also notes the row, so the next recalculation compiles the new formula. A
  // formula that reads gives true even when there is no cell here.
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
  // The row is not noted as changed, so formulas that read this cell are not computed because of
  // this call.
  TCELULA* cell = sheet_.resultCell(place);
  if (cell && cell->kind == kKindFormula) readCell(place, *cell);
}

// The reader's own evaluation, which gives every message.
void SheetEngine::readCell(CellPlace place, TCELULA& cell) {
  // A formula may read to its end and still have raised the error flag, so both are checked before
  // a result is stored.
  if (reader_.evaluateFormula(formulaBody(cell.text), FormulaReader::Mode::kEvaluate) &&
      !reader_.errorFlag()) {
    evaluator_.storeResult(place);
  } else {
    evaluator_.storeError(place);
  }
}

void SheetEngine::recalcAll(RecalcScope scope, CellPlace entered) {
  const bool onSheet = entered.col >= 1 && entered.col <= kSheetColumns && entered.row >= 1 &&
                       entered.row <= kSheetRows;
  // A place off the sheet becomes kNoCell, which stands for no entered cell.
  recalculate(scope, onSheet ? cellKey(entered.col, entered.row) : kNoCell);
}

void SheetEngine::recalculate(RecalcScope scope, uint32_t entered) {
  // Must come first: it compiles the changed formulas, updates the reader index and fills
  // changedRows_, which gatherReached then works from.
  const bool replaced = !refreshCache();
  entered_ = entered;
  if (replaced || scope == RecalcScope::kWhole || !gatherReached()) {
    // The whole order is rebuilt only when it is needed; after formulas change, recalculations
    // that take the other branch leave it stale and orderValid_ false.
    if (!orderValid_) {
      buildRecalcOrder(cache_, order_);
      orderValid_ = true;
    }
    // Every formula is computed again, so the set is filled afresh as cycles are met.
    cycleCells_.clear();
    computeOrder(order_, !replaced);
  } else {
    buildReachedOrder(cache_, reached_, reachedOrder_);
    // Reached cells that still belong to a cycle are put back while computing. Those not reached
    // keep their mark, so a reached reference to one of them still ends as an error.
    for (uint32_t key : reached_)
      cycleCells_.erase(key);
    computeOrder(reachedOrder_, true);
  }
  changedRows_.clear();
  reached_.clear();
  reachedOrder_.clear();
  reporter_.release(entered);
  entered_ = kNoCell;
  // Sent before recalculated(), while changes_ still holds the list.
  sheet_.events().valuesChanged(changes_);
  changes_.clear();
  sheet_.events().recalculated();
}

bool SheetEngine::gatherReached() {
  // Beyond this many, one pass over the whole order costs less than ordering
  // the reached formulas apart.
  const size_t limit = std::max<size_t>(4096, cache_.count() / (orderValid_ ? 8 : 2));
  reached_.clear();
  if (changedRows_.size() > kBulkRows) {
    changedRows_.clear();
    return false;
  }
  // Only added slots get the 0; the older ones rely on the previous call having cleared its marks.
  reachedMark_.resize(cache_.keyLimit(), 0);
  auto reach = [this](uint32_t key) {
    if (reachedMark_[key]) return;
    reachedMark_[key] = 1;
    reached_.push_back(key);
  };
  for (int32_t row : changedRows_) {
    for (int col = 1; col <= kSheetColumns; ++col) {
      const uint32_t key = cellKey(col, row);
      // The changed cell itself is reached if it holds a formula. Its readers are reached in
      // either case, since a plain number or a deleted cell affects them too.
      if (cache_.has(key)) reach(key);
      readers_.forEachReader(cache_, {col, row}, reach);
    }
  }
  changedRows_.clear();
  for (uint32_t key : volatile_)
    reach(key);
  // reached_ grows while it is walked, which follows chains: with A2 reading A1 and A3 reading A2,
  // a change in A1 adds A2, and visiting A2 adds A3. Indexes are used because push_back may move
  // the elements.
  for (size_t i = 0; i < reached_.size() && reached_.size() <= limit; ++i)
    readers_.forEachReader(cache_, keyPlace(reached_[i]), reach);
  // Done before the limit is tested, so that giving up also leaves the marks at 0 for the next
  // call.
  for (uint32_t key : reached_)
    reachedMark_[key] = 0;
  if (reached_.size() > limit) return false;
  std::sort(reached_.begin(), reached_.end());
  return true;
}

void SheetEngine::computeOrder(const std::vector<uint32_t>& order, bool listChanges) {
  for (size_t i = 0; i < order.size();) {
    size_t end = i + 1;
    // A cycle's members stand next to each other and kCycleFirst opens each cycle, so two
    // neighbouring cycles are not joined. For example x, A (first), B, C (first), D gives the
    // groups x, A-B and C-D.
    if (order[i] & kCycleMember) {
      while (end < order.size() && (order[end] & kCycleMember) && !(order[end] & kCycleFirst))
        ++end;
    }
    computeGroup(order, i, end, listChanges);
    i = end;
  }
}

void SheetEngine::computeGroup(const std::vector<uint32_t>& order, size_t first, size_t end,
                               bool listChanges) {
  if (order[first] & kCycleMember) {
    computeCycle(order, first, end, listChanges);
  } else {
    computeCell(order[first], listChanges);
  }
}

void SheetEngine::noteChange(CellPlace place, CellResult&& before, const TCELULA& cell) {
  if (before.kind == kResultNone || before.sameAs(cell)) return;
  changes_.push_back({place, std::move(before), CellResult::of(cell)});
}

void SheetEngine::holdReports(uint32_t key, const CellResult& before) {
  // An error that was already there is held as quiet, unless the cell was just entered: its user
  // should get the message again.
  const bool wasError = before.kind == kResultText && before.text == kErrorText;
  reporter_.holdFor(key, wasError && key != entered_);
}

void SheetEngine::computeCell(uint32_t key, bool listChanges) {
  const CellPlace place = keyPlace(key);
  TCELULA* cell = sheet_.resultCell(place);
  const uint32_t* code = cache_.codeAt(key);
  if (!cell || !code) return;
  const Sheet& view = sheet_;
  if (codeClass(code) == kNumeric) {
    // The common case, checked for a change without copying the result.
    FormulaRandom saved = random_;
    double value = 0;
    if (runNumeric(code, view, random_, scratch_, value)) {
      // A NaN never equals itself, so `value != value` picks it out and two NaN results count as
      // the same.
      const bool same = cell->resultKind == kResultNumber && cell->resultText.empty() &&
                        (cell->value == value || (value != value && cell->value != cell->value));
      if (!listChanges || same) {
        storeNumberResult(*cell, value);
        return;
      }
      // Taken before the store overwrites it. Only a number that differs pays for this copy.
      CellResult before = CellResult::of(*cell);
      storeNumberResult(*cell, value);
      noteChange(place, std::move(before), *cell);
      return;
    }
    // The failed run may have advanced the random state; putting it back lets the reader start
    // from the same point.
    random_ = saved;
  }
  CellResult before = CellResult::of(*cell);
  computeOther(key, *cell, code, before);
  if (listChanges) noteChange(place, std::move(before), *cell);
}

void SheetEngine::computeOther(uint32_t key, TCELULA& cell, const uint32_t* code,
                               const CellResult& before) {
  const Sheet& view = sheet_;
  switch (codeClass(code)) {
    case kText:
      storeTextResult(cell, codeText(code));
      return;
    case kToday:
      storeTextResult(cell, dateText(today_()));
      return;
    case kReference:
      // A plain reference to a cycle cell becomes an error and joins the set, so chains follow:
      // with A1 in a cycle, C1 as =A1 and then D1 as =C1 both end as errors. This relies on C1
      // being computed before D1.
      if (!cycleCells_.empty() && cycleCells_.count(code[1])) {
        cycleCells_.insert(key);
        storeErrorResult(cell);
        return;
      }
      storeReferenceResult(cell, view.cellAt(keyPlace(code[1])));
      return;
    case kNumeric:
    case kSlow:
      // Numeric code comes here only after runNumeric failed; the reader then evaluates the text
      // and gives the messages.
      break;
  }
  holdReports(key, before);
  readCell(keyPlace(key), cell);
}

// Every member of a cycle ends as "=ERRO". Each is still read once, seeing the
// others as "=ERRO", so that its messages are given as for any failing cell.
void SheetEngine::computeCycle(const std::vector<uint32_t>& order, size_t first, size_t end,
                               bool listChanges) {
  const Sheet& view = sheet_;
  before_.clear();
  for (size_t i = first; i < end; ++i) {
    const TCELULA* cell = view.cellAt(keyPlace(order[i] & kKeyMask));
    // A missing cell still gets an entry, which keeps before_[i - first] in step with order[i].
    before_.push_back(cell ? CellResult::of(*cell) : CellResult{});
  }
  // All members become errors before the first is read, so what a member sees does not depend on
  // its place in the group.
  for (size_t i = first; i < end; ++i) {
    uint32_t key = order[i] & kKeyMask;
    cycleCells_.insert(key);
    if (TCELULA* cell = sheet_.resultCell(keyPlace(key))) storeErrorResult(*cell);
  }
  for (size_t i = first; i < end; ++i) {
    uint32_t key = order[i] & kKeyMask;
    TCELULA* cell = sheet_.resultCell(keyPlace(key));
    if (!cell) continue;
    holdReports(key, before_[i - first]);
    readCell(keyPlace(key), *cell);
    // Replaces whatever readCell stored, even when the formula gave a value.
    storeErrorResult(*cell);
    if (listChanges) noteChange(keyPlace(key), std::move(before_[i - first]), *cell);
  }
}

bool SheetEngine::refreshCache() {
  ChangedRows changed = sheet_.takeChangedRows();
  if (changed.all) {
    // With no formulas before, the order is already the empty one and stays valid; compileCell
    // drops it as soon as a formula is stored.
    if (cache_.count() != 0) orderValid_ = false;
    cache_.clear();
    volatile_.clear();
    cycleCells_.clear();
    const Sheet& view = sheet_;
    const int last = view.lastUsedRow();
    for (int row = 1; row <= last; ++row) {
      if (!view.rowExists(row)) continue;
      for (int col = 1; col <= kSheetColumns; ++col)
        compileCell({col, row}, false);
    }
    readers_.rebuild(cache_);
    changedRows_.clear();
    return false;
  }
  // Many rows at once (an import, a block operation): index them afresh.
  const bool bulk = changed.rows.size() > kBulkRows;
  for (int32_t row : changed.rows) {
    for (int col = 1; col <= kSheetColumns; ++col)
      compileCell({col, row}, !bulk);
  }
  // Rebuilding reads the cache, so it has to wait until the changed rows are compiled. After a
  // bulk change the index is stale until this point, because compileCell was told not to follow
  // it.
  if (bulk || readers_.wantsRebuild()) readers_.rebuild(cache_);
  // Rows of a bulk change are passed on too; gatherReached sees their number and chooses the whole
  // order.
  changedRows_ = std::move(changed.rows);
  return true;
}

bool SheetEngine::traceFormula(std::string_view text, ReaderTrace& trace) {
  return reader_.evaluateFormula(text, FormulaReader::Mode::kTrace, &trace);
}

// `indexed`: the reader index follows the change (otherwise it is rebuilt
// after the whole sheet was compiled).
void SheetEngine::compileCell(CellPlace place, bool indexed) {
  const Sheet& view = sheet_;
  const TCELULA* cell = view.cellAt(place);
  const uint32_t key = cellKey(place.col, place.row);
  const uint32_t* old = cache_.codeAt(key);
  if (!cell || cell->kind != kKindFormula) {
    if (!old) return;
    // The index is told while `old` still points to the stored code, that is, before the cache
    // drops it.
    if (indexed) readers_.forget(key, old);
    volatile_.erase(key);
    cycleCells_.erase(key);
    cache_.remove(key);
    orderValid_ = false;
    return;
  }
  bool ok = traceFormula(formulaBody(cell->text), trace_);
  // A text that does not read is compiled too, so the cell keeps an entry in the cache and gets
  // computed, and reported, like other formulas.
  compileTrace(trace_, ok, code_);
  // The same code means the same reads, so the index, the order and volatile_ still hold. Editing
  // a plain number beside a formula ends here for that formula.
  if (old && codeLength(old) == code_.size() && std::equal(code_.begin(), code_.end(), old)) return;
  if (indexed) readers_.forget(key, old);
  cache_.store(key, code_);
  orderValid_ = false;
  // Fetched again, since `old` may no longer be valid after the store.
  const uint32_t* code = cache_.codeAt(key);
  if (indexed) readers_.note(key, code);
  if (codeIsVolatile(code)) {
    volatile_.insert(key);
  } else {
    volatile_.erase(key);
  }
}

}  // namespace celunova
