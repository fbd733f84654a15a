// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that turn a typed or remembered file name (cp1252, as the user
// sees it) into the name a command uses, and into the operating system's
// own path.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

// True when name ends in "." + ext in any case (ext is upper case).
bool hasExtension(std::string_view name, std::string_view ext);

// The path handed to the operating system (UTF-8) for a cp1252 name.
std::string osPath(std::string_view name);

// A typed answer to the file-name question: blanks around it removed, a
// final "." + ext in any case removed, then "." + ext added (ext is upper
// case, "PLA" or "CSV"). Empty when nothing is left: the user gave up.
std::string fileNameWithExtension(std::string_view typed, std::string_view ext);

// The name first offered for a CSV export of the sheet saved as fileName.
std::string proposedCsvName(std::string_view fileName);

// The file a text export writes for the typed name; empty for an empty name.
std::string txtExportName(std::string_view typed);

// A typed answer to the file-name question for another program's file
// (ext upper case, "XLSX" or "ODS"): blanks around it removed; a name that
// already ends in "." + ext, in any case, stays as typed, since such files
// keep their own case; others get "." + ext in lower case. Empty when
// nothing is left: the user gave up.
std::string officeFileName(std::string_view typed, std::string_view ext);

// The name first offered for an export in that format: "dados.PLA" gives
// "dados.xlsx", no name "celunova.xlsx".
std::string proposedOfficeName(std::string_view fileName, std::string_view ext);

// The sheet-file name a sheet takes after importing a CSV, XLSX or ODS file,
// so that saving it never writes the sheet format over the imported file.
std::string sheetFileNameAfterImport(std::string_view importedName);

}  // namespace celunova
