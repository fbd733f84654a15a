// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undo_kind.h"

#include "sheet/sheet.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// What follows the command's words.
enum class Where : uint8_t {
  kNothing,
  kCursor,        // "B5"
  kBlock,         // "A1 a C3"
  // The order tells source from target: the cursor's cell was copied over the block here, while
  // below the block went to the cursor.
  kCursorBlock,   // "B5 para A1 a C3"
  kBlockCursor,   // "A1 a C3 para E7"
  kCursorRow,     // "5"
  kCursorColumn,  // "B"
  kFile,          // " de " and the file's own name, without its folder, when known
};

// The words and the place are joined with nothing between them, so the words end in a space where
// a place follows. The words for kFile do not, because whereText() supplies " de " when the name
// is known.
struct Label {
  UndoKind kind;
  const char* words;  // UTF-8
  Where where;
};

// Searched by kind, not indexed, so the order here need not follow UndoKind. A kind without an
// entry would be reported with the general words at the end of undoLabel().
constexpr Label kLabels[] = {
    {UndoKind::kChange, "alteração", Where::kNothing},
    {UndoKind::kEntry, "entrada em ", Where::kCursor},
    {UndoKind::kClear, "limpeza de ", Where::kCursor},
    {UndoKind::kCellCopy, "cópia de ", Where::kCursorBlock},
    {UndoKind::kCellMove, "movimento de ", Where::kCursor},
    {UndoKind::kWidth, "largura da coluna ", Where::kCursorColumn},
    {UndoKind::kCellFormat, "formato de ", Where::kCursor},
    {UndoKind::kCellJustify, "alinhamento de ", Where::kCursor},
    {UndoKind::kCellInsert, "inserção de célula em ", Where::kCursor},
    {UndoKind::kCellRemove, "remoção de célula em ", Where::kCursor},
    {UndoKind::kBlockErase, "apagamento de ", Where::kBlock},
    {UndoKind::kBlockCopy, "cópia de ", Where::kBlockCursor},
    {UndoKind::kBlockMove, "movimento de ", Where::kBlockCursor},
    {UndoKind::kBlockSort, "ordenação de ", Where::kBlock},
    {UndoKind::kBlockValues, "troca por valores de ", Where::kBlock},
    {UndoKind::kBlockNumber, "numeração de ", Where::kBlock},
    {UndoKind::kBlockFormat, "formato de ", Where::kBlock},
    {UndoKind::kBlockJustify, "alinhamento de ", Where::kBlock},
    {UndoKind::kRowInsert, "inserção da linha ", Where::kCursorRow},
    {UndoKind::kRowRemove, "remoção da linha ", Where::kCursorRow},
    {UndoKind::kColumnInsert, "inserção da coluna ", Where::kCursorColumn},
    {UndoKind::kColumnRemove, "remoção da coluna ", Where::kCursorColumn},
    {UndoKind::kLoad, "leitura", Where::kFile},
    {UndoKind::kImport, "importação", Where::kNothing},
    {UndoKind::kNewSheet, "planilha nova", Where::kNothing},
};

// Prints the corners in the order given; the history puts a marked block in order before storing
// it, so the upper left one comes first.
std::string areaText(const CellArea& area) {
  return Sheet::cellName(area.first) + " a " + Sheet::cellName(area.last);
}

std::string whereText(Where where, const UndoPlace& at) {
  switch (where) {
    case Where::kNothing:
      return {};
    case Where::kCursor:
      return Sheet::cellName(at.cursor);
    case Where::kBlock:
      return areaText(at.block);
    case Where::kCursorBlock:
      return Sheet::cellName(at.cursor) + " para " + areaText(at.block);
    case Where::kBlockCursor:
      return areaText(at.block) + " para " + Sheet::cellName(at.cursor);
    case Where::kCursorRow:
      return std::to_string(at.cursor.row);
    case Where::kCursorColumn:
      // Columns count from 1, so column 2 gives 'A' + 2 - 1, which is 'B'. This holds for the
      // single letters A to Z.
      return std::string(1, static_cast<char>('A' + at.cursor.col - 1));
    case Where::kFile:
      if (at.fileName.empty()) return {};
      // "/home/ana/vendas.PLA" gives "vendas.PLA". Without a slash find_last_of returns npos, and
      // adding 1 wraps it to 0, so the whole name is kept.
      return " de " + at.fileName.substr(at.fileName.find_last_of('/') + 1);
  }
  return {};
}

}  // namespace

// The history asks this twice: when deciding whether a different name alone makes a step, and when
// deciding whether undoing swaps the name.
bool changesFileName(UndoKind kind) {
  return kind == UndoKind::kLoad || kind == UndoKind::kImport || kind == UndoKind::kNewSheet;
}

std::string undoLabel(UndoKind kind, const UndoPlace& at) {
  for (const Label& label : kLabels) {
    // Just the table's words are converted from UTF-8; the place, including a file name, is
    // appended as it stands.
    if (label.kind == kind) return utf8ToCp1252(label.words) + whereText(label.where, at);
  }
  return utf8ToCp1252("alteração");
}

}  // namespace celunova
