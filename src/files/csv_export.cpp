// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_export.h"

#include "disk/file_replace.h"
#include "files/csv_fields.h"
#include "files/file_names.h"
#include "files/used_area.h"

namespace celunova {

namespace {

std::string csvText(const Sheet& sheet, char alsoQuote) {
  const int lastRow = sheet.lastUsedRow();
  const int lastCol = lastUsedColumn(sheet, lastRow);
  std::string out;
  for (int row = 1; row <= lastRow; ++row) {
    const bool rowUsed = sheet.rowExists(row);
    for (int col = 1; col <= lastCol; ++col) {
      if (rowUsed) {
        if (const TCELULA* cell = sheet.cellAt({col, row})) out += csvField(cell->text, alsoQuote);
      }
      if (col < lastCol) out += ';';
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

// A file of one column has no semicolon; should its texts make it look
// comma-separated, their commas are quoted too, so that it reads back as it
// was written.
std::string csvText(const Sheet& sheet) {
  std::string out = csvText(sheet, '\0');
  if (plainlyCommaSeparated(out)) out = csvText(sheet, ',');
  return out;
}

ExportResult exportCsv(const Sheet& sheet, std::string_view fileName, FileSystem& fs) {
  ExportResult result;
  if (sheet.lastUsedRow() == 0) {
    result.status = ExportStatus::kEmptySheet;
  } else if (fileName.empty()) {
    result.status = ExportStatus::kNoFileName;
  } else if (!replaceFile(fs, osPath(fileName), csvText(sheet), result.error)) {
    result.status = ExportStatus::kWriteError;
  }
  return result;
}

}  // namespace celunova
