// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_import.h"

#include <string>

#include "files/csv_fields.h"
#include "files/file_names.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Turns a file's bytes into cells: read, convert to cp1252, choose the separator, then enter
// record by record. The conversion comes first because the separator test and the engine work on
// the converted bytes. Problems with single formulas are collected in the result and do not stop
// the import.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void importField(Sheet& sheet, SheetEngine& engine, CellPlace place, std::string_view field,
                 ImportResult& result) {
  if (field.empty()) {
    // Only a field that is present and empty clears its cell; cells beyond the record's last field
    // keep their content.
    sheet.deleteCell(place);
    return;
  }
  if (engine.enterCellText(place, field, EntryRecalc::kNone) == EntryOutcome::kFormulaRefused)
    result.rejectedFormulas.push_back(place);
}

}  // namespace

ImportResult importCsvText(Sheet& sheet, SheetEngine& engine, std::string_view data) {
  ImportResult result;
  // Declared out here because data becomes a view of it and is read until the end.
  std::string converted;
  if (data.starts_with(kByteOrderMark) || looksLikeUtf8(data)) {
    converted = utf8ToCp1252(data);
    data = converted;
    result.convertedFromUtf8 = true;
  }
  result.commaSeparated = plainlyCommaSeparated(data);
  CsvFields fields(data, result.commaSeparated ? ',' : ';');
  std::string field;
  while (fields.nextRecord()) {
    // Tested before counting, so a file of exactly kSheetRows records is accepted; one more stops
    // the import with the rows before it already entered.
    if (result.linesRead == kSheetRows) {
      result.status = ImportStatus::kTooManyLines;
      break;
    }
    ++result.linesRead;
    for (int col = 1; fields.nextField(field); ++col) {
      // Fields past the last column are read and dropped, so they do not spill into the next row.
      if (col <= kSheetColumns) importField(sheet, engine, {col, result.linesRead}, field, result);
    }
  }
  return result;
}

ImportResult importCsv(Sheet& sheet, SheetEngine& engine, std::string_view fileName,
                       FileSystem& fs) {
  ImportResult result;
  fs.removeStaleTemporaries(osPath(fileName));
  std::string data;
  switch (fs.readFile(osPath(fileName), kMaxCsvFileBytes, data, result.detail)) {
    case ReadFileStatus::kOk:
      return importCsvText(sheet, engine, data);
    case ReadFileStatus::kMissing:
      result.status = ImportStatus::kMissing;
      return result;
    case ReadFileStatus::kCannotOpen:
      result.status = ImportStatus::kCannotOpen;
      return result;
    case ReadFileStatus::kTooLarge:
    case ReadFileStatus::kError:
      result.status = ImportStatus::kReadError;
      return result;
  }
  return result;
}

}  // namespace celunova
