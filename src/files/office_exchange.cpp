// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/office_exchange.h"

#include <charconv>

#include "disk/file_replace.h"
#include "files/file_names.h"
#include "files/ods_reader.h"
#include "files/ods_writer.h"
#include "files/office_formula.h"
#include "files/office_text.h"
#include "files/xlsx_reader.h"
#include "files/xlsx_writer.h"

namespace celunova {
namespace {

// Our formula result that went wrong, and the office error that stands for it.
constexpr std::string_view kErrorResult = "=ERRO";
// One error stands for whatever went wrong, so =1/0 leaves as #VALUE! and not as #DIV/0!.
constexpr std::string_view kOfficeError = "#VALUE!";

OfficeImportStatus importStatus(OfficeReadStatus status) {
  switch (status) {
    case OfficeReadStatus::kOk:
      return OfficeImportStatus::kOk;
    case OfficeReadStatus::kNotOffice:
      return OfficeImportStatus::kNotOffice;
    case OfficeReadStatus::kEncrypted:
      return OfficeImportStatus::kEncrypted;
    case OfficeReadStatus::kTooLarge:
      return OfficeImportStatus::kTooLarge;
    case OfficeReadStatus::kDamaged:
      return OfficeImportStatus::kDamaged;
  }
  // The switch has no default, which lets a compiler warn about a status added later; a value
  // outside the enum counts as damaged.
  return OfficeImportStatus::kDamaged;
}

// The number as a typed text that reads back to the same value: digits and
// a point, no exponent.
std::string typedNumber(double value) {
  // Fixed notation writes out every place: 1e300 takes 301 digits and the smallest double, 5e-324,
  // takes 326 characters, so 400 are enough for any finite value.
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Writes the cell directly instead of going through enterCellText, which would take "00123" for a
// number and a text that begins with "=" for a formula. A text left empty creates no cell.
void storeText(Sheet& sheet, CellPlace place, std::string_view text) {
  const std::string clean = withoutControls(text);
  if (clean.empty()) return;
  TCELULA* cell = sheet.createCell(place);
  if (!cell) return;
  cell->text = clean;
  cell->kind = kKindAlpha;
}

void storeValue(Sheet& sheet, SheetEngine& engine, CellPlace place, const OfficeCell& c) {
  switch (c.kind) {
    case OfficeValueKind::kNumber:
    case OfficeValueKind::kBoolean:
      // The engine takes typed text, hence the detour through typedNumber; a boolean becomes 1 or
      // 0. No recalculation happens for each cell, since the caller does one at the end.
      engine.enterCellText(place, typedNumber(c.number), EntryRecalc::kNone);
      return;
    case OfficeValueKind::kText:
    case OfficeValueKind::kError:
      storeText(sheet, place, c.text);
      return;
  }
}

OfficeCell officeCell(const TCELULA& cell, CellPlace place, FormulaDialect dialect) {
  OfficeCell c;
  c.col = place.col;
  c.row = place.row;
  if (cell.kind == kKindNumber) {
    c.kind = OfficeValueKind::kNumber;
    c.number = cell.value;
    return c;
  }
  if (cell.kind != kKindFormula) {
    // Relies on text being the kind a new OfficeCell has.
    c.text = cell.text;
    return c;
  }
  // A formula with no counterpart in the dialect leaves c.formula empty, and the cell goes out
  // with its result alone.
  if (const std::optional<std::string> formula = officeFormulaText(cell.text, dialect)) {
    c.formula = *formula;
  }
  // Must come before the plain text case, because an error is also held as a text result.
  if (cell.resultKind == kResultText && cell.resultText == kErrorResult) {
    c.kind = OfficeValueKind::kError;
    c.text = kOfficeError;
  } else if (cell.resultKind == kResultText) {
    c.text = cell.resultText;
  } else {
    c.kind = OfficeValueKind::kNumber;
    c.number = cell.value;
  }
  return c;
}

}  // namespace

std::string_view officeExtension(OfficeFormat format) {
  return format == OfficeFormat::kXlsx ? "XLSX" : "ODS";
}

OfficeImport readOfficeFile(std::string_view fileName, OfficeFormat format, FileSystem& fs,
                            const OfficeLimits& limits) {
  OfficeImport result;
  fs.removeStaleTemporaries(osPath(fileName));
  std::string bytes;
  // The size limit applies while reading, before any of the bytes are parsed.
  switch (fs.readFile(osPath(fileName), limits.maxFileBytes, bytes, result.detail)) {
    case ReadFileStatus::kOk:
      break;
    case ReadFileStatus::kMissing:
    case ReadFileStatus::kCannotOpen:
      result.status = OfficeImportStatus::kCannotOpen;
      return result;
    case ReadFileStatus::kTooLarge:
      result.status = OfficeImportStatus::kTooLarge;
      return result;
    case ReadFileStatus::kError:
      result.status = OfficeImportStatus::kReadError;
      return result;
  }
  OfficeReadResult read =
      format == OfficeFormat::kXlsx ? readXlsx(bytes, limits) : readOds(bytes, limits);
  result.status = importStatus(read.status);
  result.detail = std::move(read.detail);
  // The values are handed over whatever the status is, so a caller has to look at the status
  // first.
  result.values = std::move(read.sheet);
  return result;
}

OfficeFill fillSheet(Sheet& sheet, SheetEngine& engine, const OfficeSheet& values) {
  OfficeFill fill;
  for (int col = 1; col <= kSheetColumns; ++col) {
    const int width = values.widths[static_cast<size_t>(col)];
    // A width of 0 means that the file gives none, and the sheet keeps its own.
    if (width > 0) sheet.colWidth[static_cast<size_t>(col)] = static_cast<uint8_t>(width);
  }
  for (const OfficeCell& c : values.cells) {
    const CellPlace place{c.col, c.row};
    // Cells outside the sheet are passed over before they are counted, so fill.cells tells only of
    // places that exist.
    if (c.col < 1 || c.col > kSheetColumns || c.row < 1 || c.row > kSheetRows) continue;
    ++fill.cells;
    const bool hasFormula = !c.formula.empty() || c.unreadableFormula;
    if (hasFormula) {
      const std::optional<std::string> ours =
          c.unreadableFormula ? std::nullopt : ourFormulaText(c.formula, values.dialect);
      // A string in a formula may hold a line break, which no cell holds.
      if (ours && engine.enterCellText(place, withoutControls(*ours), EntryRecalc::kNone) ==
                      EntryOutcome::kStored) {
        // The file's result is not needed here, since the caller's recalculation works it out.
        continue;
      }
      // Reached when the formula is unreadable, has no translation or is not stored by the engine.
      // The cell then falls through to its last result: VLOOKUP(A1,A1:B2,2) with the result 7
      // becomes the number 7.
      ++fill.formulasAsValues;
    }
    storeValue(sheet, engine, place, c);
  }
  return fill;
}

OfficeSheet officeValuesOf(const Sheet& sheet, FormulaDialect dialect) {
  OfficeSheet values;
  values.dialect = dialect;
  // A sheet named after its file on the command line carries the file's folders.
  const size_t slash = sheet.sheetName.rfind('/');
  // Keeps what follows the last slash, so a/b.csv gives b.csv; a name without one is kept whole.
  values.sheetNames = {slash == std::string::npos ? sheet.sheetName
                                                  : sheet.sheetName.substr(slash + 1)};
  for (int col = 1; col <= kSheetColumns; ++col)
    values.widths[static_cast<size_t>(col)] = sheet.colWidth[static_cast<size_t>(col)];
  const int lastRow = sheet.lastUsedRow();
  // Going by row and then by column gives the order that the ODS writer needs to work out its
  // gaps.
  for (int row = 1; row <= lastRow; ++row) {
    if (!sheet.rowExists(row)) continue;
    for (int col = 1; col <= kSheetColumns; ++col) {
      const TCELULA* cell = sheet.cellAt({col, row});
      if (!cell || cell->kind == kKindEmpty) continue;
      values.cells.push_back(officeCell(*cell, {col, row}, dialect));
    }
  }
  return values;
}

ExportResult exportOffice(const Sheet& sheet, std::string_view fileName, OfficeFormat format,
                          FileSystem& fs) {
  ExportResult result;
  // Both checks come before any work on the file, and an empty sheet is reported ahead of a
  // missing name.
  if (sheet.lastUsedRow() == 0) {
    result.status = ExportStatus::kEmptySheet;
    return result;
  }
  if (fileName.empty()) {
    result.status = ExportStatus::kNoFileName;
    return result;
  }
  const bool xlsx = format == OfficeFormat::kXlsx;
  const OfficeSheet values =
      officeValuesOf(sheet, xlsx ? FormulaDialect::kOoxml : FormulaDialect::kOdf);
  std::string bytes;
  std::string why;
  // The whole file is built in memory first, so a failure here leaves a file already on disk
  // untouched.
  if (!(xlsx ? writeXlsx(values, bytes, why) : writeOds(values, bytes, why))) {
    result.status = ExportStatus::kWriteError;
    // No disk call has failed at this point, so the failure is of the general kind and the
    // writer's reason goes with it.
    result.error = {DiskFailure::kOther, why};
  } else if (!replaceFile(fs, osPath(fileName), bytes, result.error)) {
    result.status = ExportStatus::kWriteError;
  }
  return result;
}

}  // namespace celunova
