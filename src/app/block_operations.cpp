// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_operations.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/block_checks.h"
#include "app/messages.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "text/collation.h"

namespace celunova {
namespace {

// A sort key: numbers by value, then texts in Portuguese order. A row without
// a key cell, or with an empty one, sorts as the number 0.
struct SortKey {
  bool isText = false;
  double value = 0;
  std::u16string text;

  // When just one side is text, the number is the smaller: 5 comes before "abc", and "abc" does
  // not come before 5. Values or texts are compared only within the same kind, which keeps the
  // order consistent for the sort.
  bool operator<(const SortKey& other) const {
    if (isText != other.isText) return !isText;
    return isText ? text < other.text : value < other.value;
  }
};

// A formula sorts by its result, not by its formula text. Texts are turned into collation keys
// here, once for each row, so that the comparisons in the sort are plain string comparisons.
SortKey sortKeyOf(const TCELULA* cell) {
  if (!cell) return {};
  switch (cell->kind) {
    case kKindNumber:
      return {false, cell->value, {}};
    case kKindFormula:
      if (cell->resultKind != kResultText) return {false, cell->value, {}};
      return {true, 0, collationKey(cell->resultText)};
    case kKindAlpha:
      if (cell->text.empty()) return {};
      return {true, 0, collationKey(cell->text)};
    default:
      return {};
  }
}

// Rows may have gaps, so a swap has three cases: neither cell exists and nothing happens, both
// exist and exchange contents, or the one that exists moves and leaves a gap behind.
void swapCells(Sheet& sheet, int col, int rowA, int rowB) {
  TCELULA* a = sheet.cellAt({col, rowA});
  TCELULA* b = sheet.cellAt({col, rowB});
  if (!a && !b) return;
  if (a && b) {
    std::swap(*a, *b);
    return;
  }
  const int from = a ? rowA : rowB;
  const int to = a ? rowB : rowA;
  // The content is taken out first, because deleteCell ends the life of the cell the pointer
  // refers to.
  TCELULA moved = std::move(*(a ? a : b));
  sheet.deleteCell({col, from});
  *sheet.createCell({col, to}) = std::move(moved);
}

}  // namespace

// The corners may be marked in either order; blockIsValid puts them right when a command uses the
// block.
void BlockOperations::markBlockStart() {
  p_.view.block.first = p_.view.cursor;
  p_.messages.showMessage("PLBLKINI");
}

void BlockOperations::markBlockEnd() {
  p_.view.block.last = p_.view.cursor;
  p_.messages.showMessage("PLBLKFIM");
}

void BlockOperations::unmarkBlock() {
  // Clearing one corner is enough, since a valid block needs both. The other corner stays, so
  // marking a new start pairs it with the old end.
  p_.view.block.first = {};
  p_.display.redrawSheet();
  p_.messages.statusMessage("PLBLKDSM");
}

void BlockOperations::eraseBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages)) return;
  forEachPlaceByRow(p_.view.block, [&](CellPlace place) { sheet.deleteCell(place); });
  p_.messages.showMessage("PLBLKAPA");
  p_.view.redrawNeeded = true;
}

bool BlockOperations::copyBlockCells() {
  Sheet& sheet = p_.sheet;
  const CellPlace to = p_.view.cursor;
  const CellArea b = p_.view.block;
  // Tests the last column and row to be written: a block three columns wide placed at column 25
  // would end at 27, past Z at 26, and is refused before anything changes.
  if (to.col + (b.last.col - b.first.col) > kSheetColumns ||
      to.row + (b.last.row - b.first.row) > kSheetRows) {
    p_.messages.statusMessage("PLNAOCAB");
    return false;
  }
  const int dc = to.col - b.first.col;
  const int dr = to.row - b.first.row;
  // The block is already at the cursor, which counts as success, so the callers carry on.
  if (dc == 0 && dr == 0) return true;
  const int height = b.last.row - b.first.row;
  const int width = b.last.col - b.first.col;
  // Visit the destination so that no source cell is read after it was overwritten.
  for (int i = 0; i <= height; ++i) {
    // Moving down goes from the bottom up. For A1..A3 copied to A2, A4 takes A3, then A3 takes A2,
    // then A2 takes A1; from the top, A1 would end up in all three. The column order below does
    // the same for a sideways copy within a row.
    const int r = dr < 0 ? to.row + i : to.row + height - i;
    for (int j = 0; j <= width; ++j) {
      const int c = dc < 0 ? to.col + j : to.col + width - j;
      const TCELULA* found = sheet.cellAt({c - dc, r - dr});
      // A copy of its own, so the content does not depend on the sheet's storage while cells are
      // deleted and created.
      const std::optional<TCELULA> source = found ? std::optional(*found) : std::nullopt;
      sheet.deleteCell({c, r});
      if (dc < 0 || dr < 0) sheet.createCell({c, r});
      if (source) *sheet.createCell({c, r}) = *source;
    }
  }
  return true;
}

// Formulas arrive with their text unchanged, so their references are not shifted; the
// recalculation then works out the results.
void BlockOperations::copyBlock() {
  if (!blockIsValid(p_.view, p_.messages)) return;
  if (copyBlockCells()) p_.engine.recalcAll();
}

void BlockOperations::moveBlock() {
  Sheet& sheet = p_.sheet;
  // A block that doesn't fit ends the command here, before any source cell is deleted.
  if (!blockIsValid(p_.view, p_.messages) || !copyBlockCells()) return;
  const CellArea source = p_.view.block;
  const CellPlace to = p_.view.cursor;
  const CellArea target{to, {to.col + source.width() - 1, to.row + source.height() - 1}};
  forEachPlaceByRow(source, [&](CellPlace place) {
    // Where source and target overlap, the cell already holds moved content. For A1..A3 moved to
    // A2, only A1 is deleted.
    if (!target.contains(place)) sheet.deleteCell(place);
  });
  p_.engine.recalcAll();
}

void BlockOperations::sortBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages)) return;
  const CellArea b = p_.view.block;
  const size_t rows = static_cast<size_t>(b.height());
  // The keys come from the block's first column and are all read before any row moves, so the sort
  // never looks at cells that are changing places.
  std::vector<SortKey> keys;
  keys.reserve(rows);
  for (int row = b.first.row; row <= b.last.row; ++row)
    keys.push_back(sortKeyOf(sheet.cellAt({b.first.col, row})));
  // order[i]: the block row (0-based) that goes to place i; equal keys keep
  // their order.
  std::vector<size_t> order(rows);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return keys[x] < keys[y]; });
  // The rows move into place by swaps, following where each one now stands.
  std::vector<size_t> placeOf(rows), rowAt(rows);
  // placeOf tells where an original row stands now, and rowAt which original row stands at a
  // place; each is the inverse of the other and both must be updated together.
  std::iota(placeOf.begin(), placeOf.end(), 0);
  std::iota(rowAt.begin(), rowAt.end(), 0);
  // With keys 30, 10, 20 the order is 1, 2, 0. The first swap exchanges places 0 and 1, giving 10,
  // 30, 20; the second exchanges 1 and 2, giving 10, 20, 30; the last row is then already in
  // place. Places before i are final, so from is never less than i.
  for (size_t i = 0; i < rows; ++i) {
    const size_t from = placeOf[order[i]];
    if (from == i) continue;
    // Only the block's columns take part; cells of the same rows outside it stay where they are.
    for (int col = b.first.col; col <= b.last.col; ++col)
      swapCells(sheet, col, b.first.row + static_cast<int>(i),
                b.first.row + static_cast<int>(from));
    std::swap(rowAt[i], rowAt[from]);
    placeOf[rowAt[i]] = i;
    placeOf[rowAt[from]] = from;
  }
  p_.engine.recalcAll();
  p_.messages.statusMessage("PLOK");
}

void BlockOperations::textualizeBlock() {
  Sheet& sheet = p_.sheet;
  if (!blockIsValid(p_.view, p_.messages)) return;
  forEachPlaceByRow(p_.view.block, [&](CellPlace place) {
    const TCELULA* found = sheet.cellAt(place);
    // Leaves just this cell: gaps, numbers and texts stay as they are, and the walk goes on.
    if (!found || found->kind != kKindFormula) return;
    TCELULA& cell = *sheet.cellAt(place);
    cell.kind = kKindNumber;
    // The value itself is kept and the formula text is replaced by that value written out, so the
    // cell no longer depends on others.
    cell.text = formatFixed(cell.value, generalDecimals(cell.value, cell.decimals), 0);
  });
  p_.display.redrawSheet();
  p_.messages.statusMessage("PLOK");
}

}  // namespace celunova
