// SPDX-License-Identifier: GPL-3.0-or-later
// Speaking cells: the content of one cell (after the titles a move brought,
// and with its name when the announcement is on), the cursor cell's name, a
// row, and the rest of the sheet.
#pragma once

#include <string>

#include "sheet/cell_place.h"

namespace celunova {

class Console;
class HeaderSpeech;
class Sheet;
class Speech;
struct SheetView;
struct TCELULA;

// What speaking a cell says of its content (empty for an empty cell).
std::string spokenCellText(const TCELULA& cell);

class CellSpeech {
 public:
  CellSpeech(Console& console, Speech& speech, const Sheet& sheet, const SheetView& view,
             HeaderSpeech& headers)
      : console_(console), speech_(speech), sheet_(sheet), view_(view), headers_(headers) {}

  void speakCell(CellPlace place);
  void speakCellName();
  void speakRowFrom(CellPlace place);
  void speakSheetFrom(CellPlace place);

 private:
  // False when a key interrupted the reading.
  bool speakRowCells(CellPlace from);

  Console& console_;
  Speech& speech_;
  const Sheet& sheet_;
  const SheetView& view_;
  HeaderSpeech& headers_;
};

}  // namespace celunova
