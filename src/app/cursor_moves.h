// SPDX-License-Identifier: GPL-3.0-or-later
// Cursor moves over the sheet, each followed by its speech; the edges give
// the tone and discard type-ahead (except the silent last row).
#pragma once

#include "sheet/cell_place.h"

namespace celunova {

class CellSpeech;
class Sheet;
class SheetDisplay;
class Speech;
struct SheetView;

class CursorMoves {
 public:
  CursorMoves(const Sheet& sheet, SheetView& view, SheetDisplay& display, CellSpeech& cells,
              Speech& speech)
      : sheet_(sheet), view_(view), display_(display), cells_(cells), speech_(speech) {}

  void cursorUp();
  void cursorDown();
  void cursorLeft();
  void cursorRight();
  void pageUp();
  void pageDown();
  void goRowStart();
  void goRowEnd();
  void goFirstCell();
  void goLastRow();
  // Puts the cursor on a cell and scrolls the window only as far as needed to show it.
  void moveTo(CellPlace place);

 private:
  void speakCursorCell();
  void redrawRowsAfterVerticalMove(int oldRow);

  const Sheet& sheet_;
  SheetView& view_;
  SheetDisplay& display_;
  CellSpeech& cells_;
  Speech& speech_;
};

}  // namespace celunova
