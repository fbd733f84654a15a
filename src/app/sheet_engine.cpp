// SPDX-License-Identifier: MIT
// Entry classification is complete here. Reading, computing and relocating
// formulas belong to the engine in src/sheet: until it is connected, a text
// beginning with "=" is admitted unread, recalculation computes nothing and
// relocation keeps the text.
#include "app/sheet_engine.h"

#include <charconv>

#include "app/sheet_events_adapter.h"
#include "console/console.h"
#include "sheet/sheet.h"

namespace celunova {
namespace {

std::string_view rightTrimmed(std::string_view text) {
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

bool looksNumeric(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  for (char c : text) {
    if ((c < '0' || c > '9') && c != ',' && c != '.') return false;
  }
  return true;
}

bool SheetEngine::storeCellText(int col, int row, std::string_view typed) {
  if (col > kSheetColumns) return false;
  const std::string_view text = rightTrimmed(typed);
  if (text.empty()) {
    sheet_.deleteCell(col, row);
    events_.statusMessage("PLLIMPA");
    return true;
  }
  TCELULA* cell = sheet_.cellAt(col, row);
  if (!cell) cell = sheet_.createCell(col, row);
  if (!cell) return false;
  cell->text = std::string(text);
  cell->kind = kKindAlpha;
  if (looksNumeric(text)) {
    std::string number(text);
    for (char& c : number)
      if (c == ',') c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size()) {
      cell->value = value;
      cell->kind = kKindNumber;
    } else {
      events_.entryMessage("PLERRNUM");
    }
  }
  return true;
}

bool SheetEngine::checkFormulaCell(int col, int row, std::string_view text) {
  TCELULA* cell = sheet_.cellAt(col, row);
  if (!cell || text.empty() || text.front() != '=') return false;
  cell->kind = kKindFormula;
  return true;
}

void SheetEngine::recalcAll() {
  events_.recalculated();
}

std::string SheetEngine::relocateFormula(std::string_view text, int, int, const RelocationArea&) {
  return std::string(text);
}

}  // namespace celunova
