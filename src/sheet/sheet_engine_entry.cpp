// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's entry of a typed text into a cell.
#include <algorithm>
#include <charconv>
#include <string>

#include "sheet/sheet_engine.h"
#include "text/char_classes.h"

namespace celunova {

namespace {

// Turns typed text into a cell's text, kind and value, then recalculates if asked. Storing comes
// first and marks the cell alpha unless the text converts to a number; a text starting with "=" is
// then checked as a formula in the cell just stored. Text that trims to nothing deletes the cell.
bool isNumberChar(char c) {
  return isDigit(c) || c == ',' || c == '.';
}

// Both "," and "." are decimal separators; a second separator fails.
bool convertTypedNumber(std::string_view text, double& value) {
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), ',', '.');
  const char* first = copy.data();
  const char* last = first + copy.size();
  // from_chars ignores the locale and accepts a leading minus but no plus. "1,000.5" arrives as
  // "1.000.5": reading stops at the second point, so ptr falls short of last and the conversion
  // fails.
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  return ec == std::errc() && ptr == last;
}

}  // namespace

bool looksNumeric(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return std::all_of(text.begin(), text.end(), isNumberChar);
}

EntryOutcome SheetEngine::enterCellText(CellPlace place, std::string_view text,
                                        EntryRecalc recalc) {
  EntryOutcome outcome = EntryOutcome::kOffSheet;
  if (storeCellText(place, text)) {
    const bool formula = !text.empty() && text.front() == '=';
    outcome = formula && !checkFormulaCell(place, text) ? EntryOutcome::kFormulaRefused
                                                        : EntryOutcome::kStored;
  }
  if (recalc == EntryRecalc::kAlways ||
      (recalc == EntryRecalc::kWhenStored && outcome == EntryOutcome::kStored)) {
    recalcAll(RecalcScope::kReached, outcome == EntryOutcome::kOffSheet ? CellPlace{} : place);
  }
  return outcome;
}

bool SheetEngine::storeCellText(CellPlace place, std::string_view text) {
  if (place.col > kSheetColumns) return false;
  // Without the cast, bytes above 127 would be negative where char is signed, and a final accented
  // letter would be trimmed as a blank.
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
    text.remove_suffix(1);
  if (text.empty()) {
    sheet_.deleteCell(place);
    sheet_.events().statusMessage("PLLIMPA");
    return true;
  }
  TCELULA* cell = sheet_.cellAt(place);
  // An existing cell is reused because createCell would reset its format and decimals.
  if (!cell) cell = sheet_.createCell(place);
  if (!cell) return false;
  cell->text.assign(text);
  cell->kind = kKindAlpha;
  if (looksNumeric(text)) {
    double value = 0;
    if (convertTypedNumber(text, value)) {
      cell->value = value;
      cell->kind = kKindNumber;
    } else {
      sheet_.events().entryMessage("PLERRNUM");
    }
  }
  return true;
}

}  // namespace celunova
