// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes imported as CSV must neither crash nor fill more than the
// sheet, and exporting what was imported must import back to the same texts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/csv_export.h"
#include "files/csv_import.h"
#include "sheet/sheet_engine.h"

namespace {

class QuietEvents : public celunova::SheetEvents {
 public:
  void tone() override {}
  bool keyWaiting() override { return true; }
};

// Building a full sheet costs more than a run, so each input gets one of
// these, emptied as for a new sheet. An import does not compute, so the
// engine keeps nothing from the inputs before.
struct World {
  QuietEvents events;
  celunova::Sheet sheet{events};
  celunova::SheetEngine engine{sheet};

  celunova::Sheet& fresh() {
    sheet.clearAllCells();
    sheet.resetState();
    return sheet;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World one, two;
  celunova::Sheet& first = one.fresh();
  const auto result = celunova::importCsvText(
      first, one.engine, std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.linesRead > celunova::kSheetRows) abort();

  const std::string exported = celunova::csvText(first);
  celunova::Sheet& second = two.fresh();
  if (celunova::importCsvText(second, two.engine, exported).convertedFromUtf8) return 0;
  for (int row = 1; row <= first.lastUsedRow(); ++row) {
    if (!first.rowExists(row)) continue;
    for (int col = 1; col <= celunova::kSheetColumns; ++col) {
      const celunova::TCELULA* a = first.cellAt({col, row});
      const celunova::TCELULA* b = second.cellAt({col, row});
      if (a && (!b || a->text != b->text)) abort();
    }
  }
  return 0;
}
