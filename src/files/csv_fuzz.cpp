// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes imported as CSV must neither crash nor fill more than the
// sheet, and exporting what was imported must import back to the same texts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/csv_export.h"
#include "files/csv_import.h"

namespace {

class QuietEvents : public celunova::SheetEvents {
 public:
  void tone() override {}
  bool keyWaiting() override { return true; }
};

// Stores every field verbatim; formulas ending in "+" are rejected.
class VerbatimEntry : public celunova::CellEntry {
 public:
  explicit VerbatimEntry(celunova::Sheet& sheet) : sheet_(sheet) {}
  bool storeCellText(int col, int row, std::string_view text) override {
    celunova::TCELULA* cell = sheet_.cellAt(col, row);
    if (!cell) cell = sheet_.createCell(col, row);
    if (!cell) abort();
    cell->text = std::string(text);
    return true;
  }
  bool checkFormulaCell(int, int, std::string_view text) override { return text.back() != '+'; }

 private:
  celunova::Sheet& sheet_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietEvents events;
  celunova::Sheet first(events);
  VerbatimEntry firstEntry(first);
  const auto result = celunova::importCsvText(
      first, std::string_view(reinterpret_cast<const char*>(data), size), firstEntry);
  if (result.linesRead > celunova::kSheetRows) abort();

  const std::string exported = celunova::csvText(first);
  celunova::Sheet second(events);
  VerbatimEntry secondEntry(second);
  if (celunova::importCsvText(second, exported, secondEntry).convertedFromUtf8) return 0;
  for (int row = 1; row <= first.lastUsedRow(); ++row) {
    if (!first.rowExists(row)) continue;
    for (int col = 1; col <= celunova::kSheetColumns; ++col) {
      const celunova::TCELULA* a = first.cellAt(col, row);
      const celunova::TCELULA* b = second.cellAt(col, row);
      if (a && (!b || a->text != b->text)) abort();
    }
  }
  return 0;
}
