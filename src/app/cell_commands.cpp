// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cell_commands.h"

#include <algorithm>

#include "app/block_checks.h"
#include "app/cell_speech.h"
#include "app/cursor_moves.h"
#include "app/format_choice.h"
#include "app/messages.h"
#include "app/messages_table.h"
#include "app/number_text.h"
#include "app/relocation.h"
#include "app/sheet_display.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "speech/speech.h"
#include "text/char_classes.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Carries out the commands for the cell under the cursor: its format, justification and column
// width, erasing it, copying it over the marked block, and going or moving to a named cell. Names
// are asked for and read in one place, so going and moving accept the same ones. Copying and
// moving keep their own copy of the source before the sheet changes, and recalculate afterwards,
// when all the cells are in place.
constexpr int kMaxCellDecimals = 8;
constexpr int kMaxColumnWidth = 75;

// Format and justification can be set on a place that has no cell yet, so one is made for them.
TCELULA& cellCreated(Sheet& sheet, CellPlace place) {
  if (TCELULA* cell = sheet.cellAt(place)) return *cell;
  return *sheet.createCell(place);
}

}  // namespace

// "b7" becomes column 2, row 7: the letter is raised to B, and B - A + 1 = 2. One letter and at
// least one digit are required.
std::optional<CellPlace> parseCellName(const std::string& text) {
  if (text.empty()) return {};
  const uint8_t letter = upperAscii(static_cast<uint8_t>(text.front()));
  if (letter < 'A' || letter > 'Z') return {};
  const std::string_view digits = std::string_view(text).substr(1);
  // parseWholeNumber accepts blanks around a number, so the digits are checked first; otherwise "B
  // 7" would pass as a name.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return {};
  const std::optional<int> row = parseWholeNumber(digits, 1, kSheetRows);
  if (!row) return {};
  return CellPlace{letter - 'A' + 1, *row};
}

void CellCommands::setCellFormat() {
  const uint8_t letter = choice_.readChoice(kFormatMenu);
  // Leaves before cellCreated, so cancelling does not create an empty cell.
  if (letter == key::kEsc) return;
  TCELULA& cell = cellCreated(p_.sheet, p_.view.cursor);
  if (const std::optional<uint8_t> format = formatForLetter(letter)) {
    cell.format = *format;
  } else {
    // An unknown letter is reported and the format stays, but the decimals are still asked for.
    p_.messages.statusMessage("PLOPINV");
  }
  p_.messages.promptMessage("PLNCASAS");
  std::string answer;
  p_.editor.readLine(answer);
  // An answer outside 0 to 8 leaves the decimals as they were.
  if (const std::optional<int> decimals = parseWholeNumber(answer, 0, kMaxCellDecimals)) {
    cellCreated(p_.sheet, p_.view.cursor).decimals = static_cast<uint8_t>(*decimals);
  }
}

void CellCommands::setColumnWidth() {
  p_.messages.promptMessage("PLQLARG");
  std::string answer;
  p_.editor.readLine(answer);
  if (answer.empty()) {
    p_.messages.showMessage("PLDESIS");
  } else if (const std::optional<int> width = parseWholeNumber(answer, 1, kMaxColumnWidth)) {
    // Indexed by the column number itself, counted from 1 for A. The whole sheet is redrawn,
    // because a new width shifts the columns to its right.
    p_.sheet.colWidth[static_cast<size_t>(p_.view.cursor.col)] = static_cast<uint8_t>(*width);
    p_.display.redrawSheet();
  } else {
    // From column 50 the message would run over into the header row; it ends at column 80 instead.
    const int length = static_cast<int>(messageText("PLERRNUM").size());
    // A message of 40 characters starts at 41 and ends at 80; one of 20 starts at 50, the usual
    // place.
    p_.console.gotoXY(std::min(50, 81 - length), 3);
    p_.messages.showMessage("PLERRNUM");
  }
}

void CellCommands::setCellJustify() {
  const uint8_t letter = choice_.readChoice(kJustifyMenu);
  TCELULA& cell = cellCreated(p_.sheet, p_.view.cursor);
  if (letter == key::kEsc) return;
  if (const std::optional<uint8_t> justify = justifyForLetter(letter)) {
    cell.justify = *justify;
  } else {
    p_.messages.statusMessage("PLOPINV");
  }
}

void CellCommands::clearCurrentCell() {
  p_.sheet.deleteCell(p_.view.cursor);
  p_.display.drawRow(p_.view.cursor.row);
}

void CellCommands::copyCellToBlock() {
  Sheet& sheet = p_.sheet;
  const CellPlace from = p_.view.cursor;
  const TCELULA* found = sheet.cellAt(from);
  // No value stands for an empty source cell, which is still copied: it clears the block.
  const std::optional<TCELULA> source = found ? std::optional<TCELULA>(*found) : std::nullopt;
  if (!blockIsValid(p_.view, p_.messages)) return;
  // The question comes only when the block holds a cell. The source counts too, so a block that
  // contains it is always asked about.
  if (!areaIsEmpty(sheet, p_.view.block)) {
    p_.console.gotoXY(1, 3);
    p_.messages.showMessage("PLCNFCOP");
    const uint8_t answer = p_.console.readKey();
    if (answer != 'S' && answer != 's') {
      p_.messages.showMessage("PLDESIS");
      return;
    }
  }
  forEachPlaceByRow(p_.view.block, [&](CellPlace place) {
    // The source may lie inside the block; it must not be deleted and rebuilt from itself.
    if (place == from) return;
    sheet.deleteCell(place);
    if (!source) return;
    TCELULA& target = *sheet.createCell(place);
    target.kind = source->kind;
    target.value = source->value;
    target.format = source->format;
    target.decimals = source->decimals;
    target.justify = source->justify;
    // References move by the distance from the source: copying A1 to B3 shifts them by one column
    // and two rows. Other kinds keep their text. Formula results are worked out by the
    // recalculation after the loop.
    target.text = source->kind == kKindFormula
                      ? p_.engine.relocateFormula(source->text, place.col - from.col,
                                                  place.row - from.row, kSheetCells)
                      : source->text;
  });
  p_.engine.recalcAll();
  p_.messages.showMessage("PLCELCOP");
  p_.view.redrawNeeded = true;
}

// Returns nothing both for an empty answer, which is silent, and for an unreadable name, which is
// reported here, so callers just stop.
std::optional<CellPlace> CellCommands::askCellName(std::string_view promptKey) {
  p_.messages.promptMessage(promptKey);
  std::string answer;
  p_.editor.readLine(answer);
  if (answer.empty()) return {};
  const std::optional<CellPlace> place = parseCellName(answer);
  if (!place) p_.messages.statusMessage("PLNACHEI");
  return place;
}

void CellCommands::goToCell() {
  const std::optional<CellPlace> place = askCellName("PLQUALCE");
  if (!place) return;
  p_.moves.moveTo(*place);
  p_.cells.speakCell(*place);
}

void CellCommands::moveCellTo() {
  Sheet& sheet = p_.sheet;
  const CellPlace from = p_.view.cursor;
  const TCELULA* found = sheet.cellAt(from);
  // With no cell to move, a click answers and no destination is asked for.
  if (!found) {
    p_.speech.playClick();
    return;
  }
  const TCELULA source = *found;
  const std::optional<CellPlace> place = askCellName("PLCELDST");
  if (!place) return;
  // Moving a cell onto itself must skip this part, since deleting the source would erase it; the
  // move is still reported as done.
  if (*place != from) {
    *sheet.createCell(*place) = source;
    sheet.deleteCell(from);
    p_.engine.recalcAll();
  }
  p_.messages.statusMessage("PLCELMOV");
}

}  // namespace celunova
