// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as an office formula, in either dialect: the translation must not
// crash, and whatever it gives must read as one of our formulas. Any text as
// one of ours: when it goes out it must come back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/office_formula.h"
#include "sheet/sheet_engine.h"

namespace {

class QuietEvents : public celunova::SheetEvents {
 public:
  void tone() override {}
  bool keyWaiting() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // One sheet for every input: building a full sheet costs more than a run.
  static QuietEvents events;
  static Sheet sheet(events);
  static SheetEngine engine(sheet);
  for (FormulaDialect dialect : {FormulaDialect::kOoxml, FormulaDialect::kOdf}) {
    if (const std::optional<std::string> ours = ourFormulaText(text, dialect)) {
      if (engine.enterCellText({1, 1}, *ours, EntryRecalc::kNone) != EntryOutcome::kStored) abort();
    }
    if (const std::optional<std::string> office = officeFormulaText("=" + text, dialect)) {
      if (!ourFormulaText(*office, dialect)) abort();
    }
  }
  return 0;
}
