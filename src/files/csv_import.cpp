// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_import.h"

#include <string>

#include "files/file_names.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line ends at CR, LF or CR LF; text after the last line end is a line too.
bool nextCsvLine(std::string_view& data, std::string_view& line) {
  if (data.empty()) return false;
  size_t len = 0;
  while (len < data.size() && data[len] != '\r' && data[len] != '\n')
    ++len;
  line = data.substr(0, len);
  size_t skip = len;
  if (skip < data.size())
    skip += (data[skip] == '\r' && skip + 1 < data.size() && data[skip + 1] == '\n') ? 2 : 1;
  data.remove_prefix(skip);
  return true;
}

void importField(Sheet& sheet, SheetEngine& engine, CellPlace place, std::string_view field,
                 ImportResult& result) {
  if (field.empty()) {
    sheet.deleteCell(place);
    return;
  }
  if (engine.enterCellText(place, field, EntryRecalc::kNone) == EntryOutcome::kFormulaRefused)
    result.rejectedFormulas.push_back(place);
}

// A field runs to the next ";"; a final ";" has no empty field after it.
void importLine(Sheet& sheet, SheetEngine& engine, int row, std::string_view line,
                ImportResult& result) {
  for (int col = 1; !line.empty() && col <= kSheetColumns; ++col) {
    const size_t semicolon = line.find(';');
    importField(sheet, engine, {col, row}, line.substr(0, semicolon), result);
    line.remove_prefix(semicolon == std::string_view::npos ? line.size() : semicolon + 1);
  }
}

}  // namespace

ImportResult importCsvText(Sheet& sheet, SheetEngine& engine, std::string_view data) {
  ImportResult result;
  std::string converted;
  if (data.starts_with(kByteOrderMark) || looksLikeUtf8(data)) {
    converted = utf8ToCp1252(data);
    data = converted;
    result.convertedFromUtf8 = true;
  }
  std::string_view line;
  while (nextCsvLine(data, line)) {
    if (result.linesRead == kSheetRows) {
      result.status = ImportStatus::kTooManyLines;
      break;
    }
    ++result.linesRead;
    importLine(sheet, engine, result.linesRead, line, result);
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
