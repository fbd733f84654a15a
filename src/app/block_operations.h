// SPDX-License-Identifier: GPL-3.0-or-later
// The marked block: marking its corners, erasing it, copying or moving it to
// the cursor, sorting its rows, and turning its formulas into numbers.
#pragma once

#include "app/ui_parts.h"

namespace celunova {

class BlockOperations {
 public:
  explicit BlockOperations(UiParts parts) : p_(parts) {}

  void markBlockStart();
  void markBlockEnd();
  void unmarkBlock();
  void eraseBlock();
  void copyBlock();
  void moveBlock();
  void sortBlock();
  void textualizeBlock();

 private:
  // Copies the block to the cursor without recalculating; false when it does not fit.
  bool copyBlockCells();

  UiParts p_;
};

}  // namespace celunova
