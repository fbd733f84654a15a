// SPDX-License-Identifier: GPL-3.0-or-later
// XLSX and ODS files in and out of our sheet (docs/office-formats.md).
// Reading a file touches nothing of the sheet: only once the whole file has
// been read does the caller empty the sheet and fill it, so a file that
// fails costs the user nothing.
#pragma once

#include <string>
#include <string_view>

#include "disk/file_system.h"
#include "files/file_results.h"
#include "files/office_limits.h"
#include "files/office_sheet.h"
#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {

enum class OfficeFormat : uint8_t { kXlsx, kOds };

// The extension of the format's files, upper case ("XLSX", "ODS").
std::string_view officeExtension(OfficeFormat format);

enum class OfficeImportStatus : uint8_t {
  kOk,
  kCannotOpen,  // missing, not a regular file, or not readable
  kReadError,   // an I/O error
  kNotOffice,   // not a file of that format
  kEncrypted,   // protected by a password
  kTooLarge,    // past a limit (a zip bomb, a huge table of strings, a huge file)
  kDamaged,     // a broken container or malformed XML
};

struct OfficeImport {
  OfficeImportStatus status = OfficeImportStatus::kOk;
  std::string detail;
  OfficeSheet values;
};

OfficeImport readOfficeFile(std::string_view fileName, OfficeFormat format, FileSystem& fs,
                            const OfficeLimits& limits = {});

struct OfficeFill {
  int cells = 0;
  // Formulas our language cannot say, or that did not read: each cell holds
  // the formula's last result instead.
  int formulasAsValues = 0;
};

// Puts the values into the sheet, which the caller has emptied: the column
// widths the file gives, texts as texts (a text of digits stays a text),
// numbers and translated formulas entered as if typed. The caller
// recalculates afterwards.
OfficeFill fillSheet(Sheet& sheet, SheetEngine& engine, const OfficeSheet& values);

// Our sheet as office values: every cell, formulas translated with their
// results, the column widths and the sheet's name.
OfficeSheet officeValuesOf(const Sheet& sheet, FormulaDialect dialect);

// An empty sheet creates no file; fileName is used as given.
ExportResult exportOffice(const Sheet& sheet, std::string_view fileName, OfficeFormat format,
                          FileSystem& fs);

}  // namespace celunova
