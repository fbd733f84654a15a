// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/block_fill.h"

#include <string>

#include "app/block_checks.h"
#include "app/cursor_moves.h"
#include "app/format_choice.h"
#include "app/messages.h"
#include "app/number_text.h"
#include "app/sheet_view.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"
#include "widgets/line_editor.h"

namespace celunova {
namespace {

// Each command has the marked block checked and ordered, asks for its options, and only then
// changes cells, so a cancelled or invalid answer leaves the sheet as it was. Format and
// justification share one walk that creates missing cells and asks for a redraw. The number series
// instead enters each value through the engine as text, and recalculates once at the end.
constexpr int kMaxBlockDecimals = 9;
// Binary 111: the three low bits of a cell's justify field.
constexpr int kJustifyBits = 7;

}  // namespace

template <typename Change>
void BlockFill::changeEveryCell(Change change) {
  Sheet& sheet = p_.sheet;
  forEachPlaceByRow(p_.view.block, [&](CellPlace place) {
    TCELULA* cell = sheet.cellAt(place);
    change(cell ? *cell : *sheet.createCell(place));
  });
  // Only asks for the redraw; nothing is drawn here.
  p_.view.redrawNeeded = true;
}

// The text goes in as well as out: numberBlock passes the same string twice, so after a start of
// 10 the step prompt opens with "10" to edit.
std::optional<double> BlockFill::askNumber(std::string_view promptKey, std::string& text) {
  p_.messages.promptMessage(promptKey);
  if (p_.editor.editLine(text, 1, 2, 255, 80) == key::kEsc) {
    p_.messages.statusMessage("PLDESIST");
    return {};
  }
  const std::optional<double> value = parseRealNumber(text);
  if (!value) p_.messages.statusMessage("PLCALINT");
  return value;
}

void BlockFill::numberBlock() {
  SheetView& view = p_.view;
  if (!blockIsValid(view, p_.messages)) {
    p_.messages.statusMessage("PLPFBLK");
    return;
  }
  std::string text;
  const std::optional<double> start = askNumber("PLVALINI", text);
  if (!start) return;
  const std::optional<double> step = askNumber("PLINFINT", text);
  if (!step) return;
  p_.console.writeLine("");
  const CellArea b = view.block;
  double value = *start;
  forEachPlaceByRow(b, [&](CellPlace place) {
    view.cursor = place;
    // Recalculating is put off until the series is complete, instead of being repeated for each
    // cell. A start of 1 and a step of 0.5 enter "1", "1.5", "2" and so on.
    p_.engine.enterCellText(place, generalNumberText(value), EntryRecalc::kNone);
    value += *step;
  });
  // The loop has dragged the cursor through the block; it ends on the first cell, not where it was
  // before the command.
  p_.moves.moveTo(b.first);
  // Formulas that read the block see the new numbers.
  p_.engine.recalcAll();
  p_.messages.statusMessage("PLOK");
}

void BlockFill::formatBlock() {
  if (!blockIsValid(p_.view, p_.messages)) return;
  const uint8_t letter = choice_.readChoice(kFormatMenu);
  if (letter == key::kEsc) {
    p_.messages.statusMessage("PLDESIS");
    return;
  }
  const std::optional<uint8_t> format = formatForLetter(letter);
  if (!format) {
    p_.messages.statusMessage("PLMINVAL");
    return;
  }
  p_.messages.promptMessage("PLNCASAS");
  std::string answer;
  p_.editor.readLine(answer);
  // An empty answer means no decimals; otherwise 0 to 9 is accepted.
  const std::optional<int> decimals =
      answer.empty() ? 0 : parseWholeNumber(answer, 0, kMaxBlockDecimals);
  if (!decimals) {
    p_.messages.statusMessage("PLMINVAL");
    return;
  }
  changeEveryCell([&](TCELULA& cell) {
    cell.format = *format;
    cell.decimals = static_cast<uint8_t>(*decimals);
  });
}

void BlockFill::justifyBlock() {
  if (!blockIsValid(p_.view, p_.messages)) return;
  const uint8_t letter = choice_.readChoice(kJustifyMenu);
  if (letter == key::kEsc) return;
  const std::optional<uint8_t> justify = justifyForLetter(letter);
  if (!justify) {
    p_.messages.statusMessage("PLMINVAL");
    return;
  }
  changeEveryCell([&](TCELULA& cell) {
    // Replaces the low bits and keeps the rest: a field of 10 with a new justification of 1
    // becomes 8 + 1 = 9.
    cell.justify = static_cast<uint8_t>((cell.justify & ~kJustifyBits) | *justify);
  });
}

}  // namespace celunova
