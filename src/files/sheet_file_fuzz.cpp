// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a sheet file must neither crash nor store a value off
// the sheet, and what is read must write and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/sheet_file_reader.h"
#include "files/sheet_file_writer.h"

namespace {

class QuietEvents : public celunova::SheetEvents {
 public:
  void tone() override {}
  bool keyWaiting() override { return true; }
};

// Building a full sheet costs more than a run, so the inputs share these,
// emptied as for a new sheet.
celunova::Sheet& freshSheet(int which) {
  static QuietEvents events;
  static celunova::Sheet read(events), reread(events);
  celunova::Sheet& sheet = which == 0 ? read : reread;
  sheet.clearAllCells();
  sheet.resetState();
  return sheet;
}

std::string reread(std::string_view text) {
  celunova::Sheet& sheet = freshSheet(1);
  celunova::SheetPositions positions;
  if (celunova::readSheetText(sheet, positions, text, "f.PLA").status != celunova::LoadStatus::kOk)
    abort();
  return celunova::sheetFileText(sheet, positions);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  celunova::Sheet& sheet = freshSheet(0);
  celunova::SheetPositions positions;
  celunova::readSheetText(sheet, positions,
                          std::string_view(reinterpret_cast<const char*>(data), size), "f.PLA");
  for (int col = 1; col <= celunova::kSheetColumns; ++col) {
    if (sheet.colWidth[static_cast<size_t>(col)] < 1 ||
        sheet.colWidth[static_cast<size_t>(col)] > 75) {
      abort();
    }
  }
  // A formula read without its result kind gains one on the first reading,
  // so the text settles after one more round.
  const std::string twice = reread(celunova::sheetFileText(sheet, positions));
  if (reread(twice) != twice) abort();
  return 0;
}
