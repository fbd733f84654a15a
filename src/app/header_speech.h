// SPDX-License-Identifier: GPL-3.0-or-later
// Column titles and row labels, as screen readers say them in a table: when
// the cursor moves into another row, the text of that row's label (the cell
// in the label column, A unless chosen) is said first; into another column,
// that column's title (the cell in the title row, 1 unless chosen). Cells of
// the title row and the label column themselves, and those above or left of
// them, get none. Off unless [CELUNOVA] TITULOS says yes; Ctrl+Alt+T turns it
// on and off, Ctrl+Alt+L takes the cursor cell as the table's corner.
#pragma once

#include "sheet/cell_place.h"

namespace celunova {

class Messages;
class Settings;
class Sheet;
class Speech;
struct SheetView;

class HeaderSpeech {
 public:
  HeaderSpeech(Speech& speech, Messages& messages, const Sheet& sheet, const SheetView& view)
      : speech_(speech), messages_(messages), sheet_(sheet), view_(view) {}

  // [CELUNOVA] TITULOS (yes or no), LINHATITULOS (1..50000), COLUNAROTULOS (A..Z).
  void start(Settings& settings);
  void toggle();
  void takeCursorAsCorner();
  // Before anything is said of the cursor cell: the label and the title the
  // move since the last time brought.
  void announceMove();

  bool on() const { return on_; }
  int titleRow() const { return titleRow_; }
  int labelCol() const { return labelCol_; }

 private:
  void speakTitleCell(CellPlace place);

  Speech& speech_;
  Messages& messages_;
  const Sheet& sheet_;
  const SheetView& view_;
  bool on_ = false;
  int titleRow_ = 1;
  int labelCol_ = 1;
  CellPlace lastSpoken_{1, 1};
};

}  // namespace celunova
