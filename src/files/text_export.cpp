// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text_export.h"

#include <algorithm>

#include "disk/file_replace.h"
#include "files/file_names.h"
#include "files/used_area.h"

namespace celunova {

// Lays the sheet out as lines of text in memory, then hands the whole text to one file
// replacement. exportTxt completes the typed name first and stops there, with nothing written,
// when no name results. txtText takes the existence of cells and the column widths from the sheet
// but asks displayText for what each cell shows.
std::string txtText(const Sheet& sheet, const CellDisplayText& displayText) {
  const int lastRow = std::max(sheet.lastUsedRow(), 1);
  const int lastCol = std::max(lastUsedColumn(sheet, lastRow), 1);
  std::string out;
  std::string line;
  for (int row = 1; row <= lastRow; ++row) {
    line.clear();
    size_t start = 0;  // P(col) - 1
    for (int col = 1; col <= lastCol; ++col) {
      // Both cuts and pads: with a first column of width 5, ten characters shrink to five before
      // column 2 is written, and a shorter text is filled with blanks. No resize follows the last
      // column, so its text keeps its full length.
      line.resize(start, ' ');
      if (sheet.cellExists({col, row})) line += displayText({col, row});
      start += sheet.colWidth[static_cast<size_t>(col)];
    }
    out += line;
    out += "\r\n";
  }
  return out;
}

ExportResult exportTxt(const Sheet& sheet, std::string_view typedName,
                       const CellDisplayText& displayText, FileSystem& fs) {
  ExportResult result;
  const std::string name = txtExportName(typedName);
  if (name.empty()) {
    result.status = ExportStatus::kNoFileName;
  } else if (!replaceFile(fs, osPath(name), txtText(sheet, displayText), result.error)) {
    result.status = ExportStatus::kWriteError;
  }
  return result;
}

}  // namespace celunova
