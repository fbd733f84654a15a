// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user is on the sheet and what the user interface is in the middle
// of: the cursor, the window of columns and rows on screen, the marked block,
// the cell copied with Ctrl+C, the cell names collected for Ctrl+Z, the name
// the sheet is saved under. App owns the one SheetView beside the Sheet and
// hands it by reference to the modules that move, mark or draw.
#pragma once

#include <string>

#include "files/sheet_positions.h"
#include "sheet/cell_area.h"
#include "sheet/cell_place.h"

namespace celunova {

struct SheetView {
  // The part of setting up a new sheet that concerns the view: the cursor and
  // the window at A1, no block, no file name, a redraw due.
  void reset();
  // True when both block corners are on the sheet; the block is then put in
  // order (first the upper left corner).
  bool normaliseBlock();
  // What a sheet file keeps of the view, and taking it back from one.
  SheetPositions positions() const;
  void setPositions(const SheetPositions& at);

  CellPlace cursor{1, 1};
  int leftCol = 1;
  int topRow = 1;
  int lastVisibleCol = 1;  // the last column the headers show
  CellArea block;          // column 0 in a corner: not marked
  CellPlace copySource;    // column 0: nothing copied
  std::string pendingEntry;
  bool announceCellName = true;
  bool redrawNeeded = true;
  std::string fileName;
};

}  // namespace celunova
