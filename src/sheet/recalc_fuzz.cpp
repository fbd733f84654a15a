// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for recalculation: a sequence of edits over a 4 x 6 corner is
// given to two sheets, one recalculated from what each change reaches, the
// other as a whole; any difference in results, reports or changed values
// aborts. One edit a line: the first byte chooses the edit, the second the
// cell (and the value), the rest is the text typed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sheet/recalc_twins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  RecalcTwins twins;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (input.size() >= 2) {
    const size_t end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    if (line.size() < 2) continue;
    const auto choice = static_cast<uint8_t>(line[0]);
    const auto where = static_cast<uint8_t>(line[1]);
    const CellPlace place{1 + where % 4, 1 + (where / 4) % 6};
    const std::string_view text = line.substr(2);
    switch (choice % 8) {
      case 0:
        twins.clear();
        break;
      case 1:
        twins.setValue(place, where % 5);
        twins.recalc();
        break;
      case 2:
        twins.store(place, text);
        break;
      case 3:
        twins.store(place, text);
        twins.recalc();
        break;
      default:
        twins.enter(place, text);
        break;
    }
    if (!twins.difference(4, 6).empty()) std::abort();
  }
  return 0;
}
