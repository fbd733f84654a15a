// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undo_history.h"

#include <utility>

#include "app/sheet_view.h"
#include "sheet/sheet.h"

namespace celunova {
namespace {

// Records changes in one open step at a time and moves finished steps between two lists. Opening a
// step notes the settings and has the sheet save rows into it; closing stops the saving, then
// drops the step or labels it and puts it on done_. Undo and redo close first, swap the newest
// step's state with the sheet's and hand the step to the other list. After a list grows, trim()
// restores the bounds.
CellArea orderedBlock(const CellArea& block) {
  if (block.first.col == 0 || block.last.col == 0) return block;
  return CellArea::between(block.first, block.last);
}

}  // namespace

UndoHistory::UndoHistory(Sheet& sheet, SheetView& view, size_t maxBytes)
    : sheet_(sheet), view_(view), maxBytes_(maxBytes) {}

// Without this the sheet could go on saving into the rows of an open step that dies with the
// history.
UndoHistory::~UndoHistory() {
  sheet_.stopSaving();
}

void UndoHistory::beginKey() {
  open(UndoKind::kChange);
}

void UndoHistory::endKey() {
  close();
}

void UndoHistory::command(UndoKind kind) {
  open(kind);
}

UndoResult UndoHistory::undo() {
  // What the running key has changed so far becomes a step first, and saving must be off before
  // apply() swaps rows. The endKey() that follows finds nothing open.
  close();
  if (done_.empty()) return {lostToSize_ ? UndoOutcome::kTooLarge : UndoOutcome::kNothing, {}};
  Step step = std::move(done_.back());
  done_.pop_back();
  apply(step);
  UndoResult result{UndoOutcome::kApplied, step.label};
  undone_.push_back(std::move(step));
  // The step now holds the other side of the swap, whose size may differ, so the bound is checked
  // again.
  trim();
  return result;
}

UndoResult UndoHistory::redo() {
  close();
  if (undone_.empty()) return {UndoOutcome::kNothing, {}};
  Step step = std::move(undone_.back());
  undone_.pop_back();
  apply(step);
  UndoResult result{UndoOutcome::kApplied, step.label};
  done_.push_back(std::move(step));
  trim();
  return result;
}

// The open step is not counted until close() has put it on done_.
size_t UndoHistory::bytes() const {
  size_t total = 0;
  for (const Step& step : done_)
    total += step.rows.bytes();
  for (const Step& step : undone_)
    total += step.rows.bytes();
  return total;
}

UndoHistory::SheetWide UndoHistory::sheetWide() const {
  SheetWide now;
  now.widths = sheet_.colWidth;
  now.recalcMode = sheet_.recalcMode;
  now.sheetName = sheet_.sheetName;
  now.positions = view_.positions();
  now.fileName = view_.fileName;
  return now;
}

void UndoHistory::open(UndoKind kind) {
  close();
  open_.emplace(Step{
      kind, {view_.cursor, orderedBlock(view_.block), {}}, SavedRows(sheet_), sheetWide(), {}});
  // One step may take all the room; the older ones give way once it is kept.
  open_->rows.setLimit(maxBytes_);
  sheet_.startSaving(open_->rows);
}

void UndoHistory::close() {
  if (!open_) return;
  // The sheet writes into the rows inside open_, so saving has to stop before the step is moved
  // out.
  sheet_.stopSaving();
  Step step = std::move(*open_);
  open_.reset();
  if (step.rows.overflowed()) {
    // Older steps fit the sheet as it was before this change; with this one lost, swapping them in
    // would mix two states.
    done_.clear();
    undone_.clear();
    lostToSize_ = true;
    return;
  }
  // Rows that were saved but ended up the same are no change. Positions are not compared below, so
  // moving the cursor makes no step.
  step.rows.dropRowsLike(sheet_);
  const SheetWide now = sheetWide();
  const bool settingsChanged = step.other.widths != now.widths ||
                               step.other.recalcMode != now.recalcMode ||
                               step.other.sheetName != now.sheetName ||
                               (changesFileName(step.kind) && step.other.fileName != now.fileName);
  // Leaves before undone_ is cleared, so a key that changes nothing does not cost the user the
  // redo.
  if (step.rows.empty() && !settingsChanged) return;
  // Taken at the end, because a read sets the name while the step runs.
  step.at.fileName = view_.fileName;
  step.label = undoLabel(step.kind, step.at);
  undone_.clear();
  done_.push_back(std::move(step));
  lostToSize_ = false;
  trim();
}

void UndoHistory::apply(Step& step) {
  sheet_.swapRows(step.rows);
  SheetWide& other = step.other;
  std::swap(sheet_.colWidth, other.widths);
  std::swap(sheet_.recalcMode, other.recalcMode);
  std::swap(sheet_.sheetName, other.sheetName);
  const SheetPositions positions = view_.positions();
  view_.setPositions(other.positions);
  other.positions = positions;
  // For other commands the name stays, so undoing an entry does not take back a later save under a
  // new name.
  if (changesFileName(step.kind)) std::swap(view_.fileName, other.fileName);
  view_.redrawNeeded = true;
}

void UndoHistory::trim() {
  while (done_.size() > kUndoSteps)
    done_.pop_front();
  size_t total = bytes();
  while (total > maxBytes_ && !done_.empty()) {
    total -= done_.front().rows.bytes();
    done_.pop_front();
  }
  // The front of undone_ would be redone last, so dropping it leaves the nearer steps usable in
  // order.
  while (total > maxBytes_ && !undone_.empty()) {
    total -= undone_.front().rows.bytes();
    undone_.erase(undone_.begin());
  }
}

}  // namespace celunova
