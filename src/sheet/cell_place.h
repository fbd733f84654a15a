// SPDX-License-Identifier: GPL-3.0-or-later
// A place on the sheet: column 1..26 (A..Z) and row 1..50000. A column or row
// of 0 stands for a place not given, such as a block corner not yet marked.
#pragma once

namespace celunova {

struct CellPlace {
  int col = 0;
  int row = 0;

  friend constexpr bool operator==(const CellPlace&, const CellPlace&) = default;
};

}  // namespace celunova
