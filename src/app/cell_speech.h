// SPDX-License-Identifier: GPL-3.0-or-later
// Speaking cells: the content of one cell (and its name when the
// announcement is on), the cursor cell's name, a row, and the rest of the sheet.
#pragma once

namespace celunova {

class Console;
class Sheet;
class Speech;

class CellSpeech {
 public:
  CellSpeech(Console& console, Speech& speech, Sheet& sheet)
      : console_(console), speech_(speech), sheet_(sheet) {}

  void speakCell(int col, int row);
  void speakCellName();
  void speakRowFrom(int col, int row);
  void speakSheetFrom(int col, int row);

 private:
  // False when a key interrupted the reading.
  bool speakRowCells(int col, int row);

  Console& console_;
  Speech& speech_;
  Sheet& sheet_;
};

}  // namespace celunova
