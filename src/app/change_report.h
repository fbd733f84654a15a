// SPDX-License-Identifier: GPL-3.0-or-later
// Hearing what a change did to the rest of the sheet: the formula cells whose
// result the last recalculation changed, as "C10 passou de 200 para 246",
// the cells nearest the one just entered first, at most five, then "e mais
// 3 células". Said on request (Ctrl+Alt+M) and, when [CELUNOVA]
// FALARMUDANCAS says yes, after every typed entry. App owns the one report;
// the engine's events hand it each recalculation's changes.
#pragma once

#include <string>
#include <vector>

#include "sheet/sheet_events.h"

namespace celunova {

class Messages;
class Settings;
class Speech;
struct SheetView;

inline constexpr size_t kChangesSaid = 5;

// The texts to say, nearest `origin` first (then in reading order), without
// `origin` itself; cp1252.
std::vector<std::string> changeTexts(std::vector<ValueChange> changes, CellPlace origin,
                                     size_t most = kChangesSaid);

class ChangeReport {
 public:
  ChangeReport(Speech& speech, Messages& messages, const SheetView& view)
      : speech_(speech), messages_(messages), view_(view) {}

  void start(Settings& settings);
  // The end of a recalculation: what it changed replaces what was kept.
  void record(const std::vector<ValueChange>& changes);
  // "Nenhuma outra célula mudou" when the last recalculation changed none.
  void speakChanges();
  // Around a typed entry; after it, what it changed is said when automatic.
  void entryStarting() { fresh_ = false; }
  void entryEnded();

 private:
  Speech& speech_;
  Messages& messages_;
  const SheetView& view_;
  std::vector<ValueChange> changes_;
  CellPlace origin_{1, 1};  // the cursor when they were recorded
  bool fresh_ = false;      // recorded since entryStarting
  bool automatic_ = false;
};

}  // namespace celunova
