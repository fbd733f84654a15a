// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of the sheet, both corners included: `first` is the upper left
// and `last` the lower right once the area is in order. The marked block, the
// range of a block function and the part of the sheet whose references move
// are all such areas.
#pragma once

#include <algorithm>

#include "sheet/cell_place.h"

namespace celunova {

struct CellArea {
  CellPlace first;
  CellPlace last;

  // The area between two corners given in any order.
  static constexpr CellArea between(CellPlace a, CellPlace b) {
    return {{std::min(a.col, b.col), std::min(a.row, b.row)},
            {std::max(a.col, b.col), std::max(a.row, b.row)}};
  }

  constexpr bool contains(CellPlace p) const {
    return first.col <= p.col && p.col <= last.col && first.row <= p.row && p.row <= last.row;
  }
  constexpr int width() const { return last.col - first.col + 1; }
  constexpr int height() const { return last.row - first.row + 1; }

  friend constexpr bool operator==(const CellArea&, const CellArea&) = default;
};

// Calls visit(place) for every place of an ordered area, row by row from the
// top, each row from the left.
template <typename Visit>
void forEachPlaceByRow(const CellArea& area, Visit visit) {
  for (int row = area.first.row; row <= area.last.row; ++row) {
    for (int col = area.first.col; col <= area.last.col; ++col)
      visit(CellPlace{col, row});
  }
}

}  // namespace celunova
