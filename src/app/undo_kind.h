// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that change the sheet, as the undo history names them, and
// the words that say what was undone ("entrada em B5", "ordenação de A1 a
// A30").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/cell_area.h"
#include "sheet/cell_place.h"

namespace celunova {

enum class UndoKind : uint8_t {
  kChange,  // a change no command named
  kEntry,
  kClear,
  kCellCopy,
  kCellMove,
  kWidth,
  kCellFormat,
  kCellJustify,
  kCellInsert,
  kCellRemove,
  kBlockErase,
  kBlockCopy,
  kBlockMove,
  kBlockSort,
  kBlockValues,
  kBlockNumber,
  kBlockFormat,
  kBlockJustify,
  kRowInsert,
  kRowRemove,
  kColumnInsert,
  kColumnRemove,
  kLoad,
  kImport,
  kNewSheet,
};

// Where the command started: the cursor, the marked block (in order, or
// column 0 when not marked), and the name of the file it read once done.
struct UndoPlace {
  CellPlace cursor;
  CellArea block;
  std::string fileName;
};

// True for the commands that change which file the sheet belongs to.
bool changesFileName(UndoKind kind);
// What the command did, in cp1252: "entrada em B5".
std::string undoLabel(UndoKind kind, const UndoPlace& at);

}  // namespace celunova
