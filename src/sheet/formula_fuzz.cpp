// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the formula reader (check and evaluate modes) and for
// relocation. The evaluate mode also runs through the compiled fast path and
// must agree with the reader exactly; any difference aborts.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/formula_tokenizer.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {
namespace {

class LoggedEvents : public SheetEvents {
 public:
  void tone() override { log += "t;"; }
  bool keyWaiting() override { return false; }
  void formulaError(std::string_view key, int column) override {
    log += std::string(key) + std::to_string(column) + ";";
  }
  // The whole-sheet pass names the cell; the reading alone does not.
  void formulaFailed(CellPlace, std::string_view key, int column) override {
    if (!key.empty()) formulaError(key, column);
  }
  std::string log;
};

struct World {
  LoggedEvents events;
  Sheet sheet{events};
  SheetEngine engine{sheet};

  World() {
    engine.setToday([] { return CalendarDate{2004, 3, 5}; });
    for (const auto& [place, text] : {std::pair<CellPlace, const char*>{{1, 1}, "2"},
                                      {{1, 2}, "abc"},
                                      {{2, 1}, "-3,5"},
                                      {{2, 2}, "0"}})
      engine.enterCellText(place, text, EntryRecalc::kNone);
    sheet.createCell({3, 3});  // kind 0
  }

  const TCELULA& place(std::string_view text) {
    TCELULA* cell = sheet.createCell({25, 50});
    cell->text.assign(text);
    cell->kind = kKindFormula;
    return *cell;
  }
};

// A formula that may read its own cell is a cycle for the whole-sheet
// recalculation (always "=ERRO") but not for a reading of that cell alone, so
// the two are compared only when the box around every reference leaves Y50
// out.
bool mayReadY50(std::string_view text) {
  FormulaTokenizer tokenizer;
  tokenizer.start(text);
  int c1 = 99, r1 = 99999, c2 = 0, r2 = 0;
  for (int token = tokenizer.next(); token != kTokEnd && !tokenizer.errorFlag();
       token = tokenizer.next()) {
    if (token != kTokCell) continue;
    c1 = std::min(c1, tokenizer.cell().col);
    c2 = std::max(c2, tokenizer.cell().col);
    r1 = std::min(r1, tokenizer.cell().row);
    r2 = std::max(r2, tokenizer.cell().row);
  }
  return c1 <= 25 && 25 <= c2 && r1 <= 50 && 50 <= r2;
}

void checkSame(const TCELULA& a, const TCELULA& b) {
  bool same = a.resultKind == b.resultKind && a.resultText == b.resultText &&
              (a.value == b.value || (a.value != a.value && b.value != b.value));
  if (!same) std::abort();
}

}  // namespace
}  // namespace celunova

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  static World fast;
  static World reader;
  if (size < 1) return 0;
  // The first byte chooses the relocation; a final line break is not part of
  // the formula, so that the seeds stay plain text lines.
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);

  fast.events.log.clear();
  reader.events.log.clear();
  fast.engine.checkFormula(text);
  fast.events.log.clear();

  std::string cellText = "=" + std::string(text);
  const TCELULA& a = fast.place(cellText);
  const TCELULA& b = reader.place(cellText);
  fast.engine.recalcAll();
  reader.engine.recalcCell({25, 50});
  if (!mayReadY50(text)) {
    checkSame(a, b);
    if (fast.events.log != reader.events.log) std::abort();
  }

  int dcol = static_cast<int8_t>(data[0]) % 30;
  int drow = static_cast<int8_t>(data[0]) * 400;
  std::string moved = fast.engine.relocateFormula(cellText, dcol, drow, {{1, 1}, {26, 50000}});
  if (moved.empty() != cellText.empty()) std::abort();
  return 0;
}
