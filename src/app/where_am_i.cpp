// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/where_am_i.h"

#include <algorithm>

#include "app/messages.h"
#include "app/messages_table.h"
#include "app/sheet_view.h"
#include "app/unsaved_changes.h"
#include "console/console.h"
#include "files/used_area.h"
#include "sheet/sheet.h"
#include "speech/speech.h"

namespace celunova {
namespace {

// Tells the user where they are in the sheet, by speech and on row 25 of the screen. sayWhereAmI
// runs the parts in a fixed order, and each goes through words, name or place, which speak a piece
// and add it to shown_, so the row ends up with what was said. shown_ must therefore be emptied
// before the first part and drawn only after the last.
std::string_view kindKey(const TCELULA* cell) {
  switch (cell ? cell->kind : uint8_t{kKindEmpty}) {
    case kKindAlpha:
      return "PLCELTXT";
    case kKindNumber:
      return "PLCELNUM";
    case kKindFormula:
      return "PLCELFOR";
    default:
      return "PLCELVAZ";
  }
}

// Columns and rows count from 1, and both limits belong to the sheet. sayBlock takes a corner
// outside them as one that is not marked.
bool onSheet(CellPlace p) {
  return p.col >= 1 && p.col <= kSheetColumns && p.row >= 1 && p.row <= kSheetRows;
}

}  // namespace

void WhereAmI::words(std::string_view key) {
  const std::string text = messageText(key);
  shown_ += text;
  p_.speech.speakText(text);
}

void WhereAmI::name(std::string_view text) {
  shown_ += text;
  p_.speech.speakText(text);
}

// Said as the cell names are said everywhere: the letter, then the number.
void WhereAmI::place(CellPlace at) {
  shown_ += Sheet::cellName(at);
  // Column 3, row 12 is spoken as the character C and then the text 12.
  p_.speech.speakChar(static_cast<uint8_t>('A' + at.col - 1));
  p_.speech.speakText(std::to_string(at.row));
}

// Only written: the pause between the parts says it.
void WhereAmI::separator() {
  shown_ += ", ";
}

void WhereAmI::sayWhereAmI() {
  const Sheet& sheet = p_.sheet;
  shown_.clear();
  // The sheet's own name goes first; the file name stands in only when that is empty.
  const std::string& title = !sheet.sheetName.empty() ? sheet.sheetName : p_.view.fileName;
  if (title.empty()) {
    words("PLONDSEM");
  } else {
    words("PLONDPLA");
    name(title);
  }
  separator();
  sayCell();
  separator();
  sayBlock();
  separator();
  sayUsedArea();
  separator();
  words(changes_.unsaved() ? "PLONDALT" : "PLONDGRV");

  // Drawing the row moves the cursor and changes the colours, so both are kept here and put back
  // at the end.
  Console& console = p_.console;
  const int x = console.whereX();
  const int y = console.whereY();
  const uint8_t attr = console.textAttribute();
  console.gotoXY(1, 25);
  console.setBackColor(0);
  console.clearToEndOfLine();
  // Cut to 80 before centring, so the subtraction below cannot go under zero: 50 characters get 15
  // blanks in front.
  const std::string line = shown_.substr(0, 80);
  console.setTextColor(14);
  console.writeText(std::string((80 - line.size()) / 2, ' ') + line);
  console.setTextAttribute(attr);
  console.gotoXY(x, y);
}

void WhereAmI::sayCell() {
  words("PLONDCEL");
  place(p_.view.cursor);
  separator();
  const Sheet& sheet = p_.sheet;  // reading only: nothing is noted as changed
  words(kindKey(sheet.cellAt(p_.view.cursor)));
}

void WhereAmI::sayBlock() {
  const CellArea& block = p_.view.block;
  const bool first = onSheet(block.first);
  const bool last = onSheet(block.last);
  if (first && last) {
    const CellArea area = CellArea::between(block.first, block.last);
    words("PLONDBLO");
    place(area.first);
    words("PLONDATE");
    place(area.last);
  } else if (first || last) {
    words("PLONDCAN");
    place(first ? block.first : block.last);
  } else {
    words("PLONDSBL");
  }
}

void WhereAmI::sayUsedArea() {
  const Sheet& sheet = p_.sheet;
  const int lastRow = sheet.lastUsedRow();
  if (lastRow == 0) {
    words("PLONDVAZ");
    return;
  }
  words("PLONDARE");
  place({1, 1});
  words("PLONDATE");
  // Column 0 would make place speak the character before A, so the column is at least 1.
  place({std::max(1, lastUsedColumn(sheet, lastRow)), lastRow});
}

}  // namespace celunova
