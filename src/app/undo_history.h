// SPDX-License-Identifier: GPL-3.0-or-later
// The undo and redo history of the sheet. Each key the user presses is one
// step, or more when it runs more than one changing command (an entry ended
// by F6 is an entry, then a row insertion). While a step runs the sheet
// saves every row it changes (see Sheet::startSaving), and the step keeps
// the sheet-wide settings and the view's positions it started with; a step
// that changed nothing is dropped. Undoing swaps the saved state with the
// sheet's, so the same step then holds what redoing needs.
//
// Memory is bounded: the history keeps at most kUndoSteps steps and
// kUndoBytes of saved rows, dropping the oldest first (while a step runs,
// the older ones still count: at most twice that); a single change larger
// than that cannot be undone and empties the history. App owns the
// one history beside the Sheet and the SheetView, which outlive it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/undo_kind.h"
#include "files/sheet_positions.h"
#include "sheet/saved_rows.h"

namespace celunova {

class Sheet;
struct SheetView;

inline constexpr size_t kUndoSteps = 1000;
// Room for a full sheet of short texts and numbers, so that erasing it all
// can be undone.
inline constexpr size_t kUndoBytes = size_t{160} << 20;

enum class UndoOutcome : uint8_t {
  kApplied,
  kNothing,   // no step to undo (or redo)
  kTooLarge,  // the last change was too large to keep
};

struct UndoResult {
  UndoOutcome outcome;
  std::string label;  // what the step did (cp1252), when applied
};

class UndoHistory {
 public:
  UndoHistory(Sheet& sheet, SheetView& view, size_t maxBytes = kUndoBytes);
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;
  ~UndoHistory();

  // Around each key of the main loop.
  void beginKey();
  void endKey();
  // A command that may change the sheet is about to run: what the key
  // changed before it becomes a step of its own.
  void command(UndoKind kind);

  UndoResult undo();
  UndoResult redo();

  size_t stepsToUndo() const { return done_.size(); }
  size_t bytes() const;

 private:
  // Besides the rows: what a sheet file keeps of the sheet and the view.
  struct SheetWide {
    std::array<uint8_t, 27> widths{};
    uint8_t recalcMode = 1;
    std::string sheetName;
    SheetPositions positions;
    std::string fileName;
  };
  struct Step {
    UndoKind kind;
    UndoPlace at;
    SavedRows rows;
    SheetWide other;
    std::string label;
  };

  SheetWide sheetWide() const;
  void open(UndoKind kind);
  void close();
  void apply(Step& step);
  void trim();

  Sheet& sheet_;
  SheetView& view_;
  size_t maxBytes_;
  std::optional<Step> open_;
  std::deque<Step> done_;
  std::vector<Step> undone_;  // the next to redo last
  bool lostToSize_ = false;
};

}  // namespace celunova
