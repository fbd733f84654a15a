// SPDX-License-Identifier: GPL-3.0-or-later
// Searching the sheet for a content, from the cell right of the cursor to the
// end of the sheet. Keeps the last search text for the repeated search.
#pragma once

#include <string>
#include <string_view>

#include "app/ui_parts.h"

namespace celunova {

struct TCELULA;

enum class SearchRepeat : bool { No, Yes };

// Whether a cell holds the search text: a number must equal it (in its general
// form, "." or "," as the decimal separator), a formula's number or text must
// contain it, any other text must contain it.
bool cellMatches(const TCELULA& cell, std::string_view search);

class CellSearch {
 public:
  explicit CellSearch(UiParts parts) : p_(parts) {}

  void searchCell(SearchRepeat repeat);

 private:
  UiParts p_;
  std::string lastSearch_;
};

}  // namespace celunova
