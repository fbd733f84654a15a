// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's way in an XLSX package: the workbook part, its sheets in
// order with their names, and the parts they and the shared strings live in
// (through the package's relationship parts).
#pragma once

#include <string>
#include <vector>

#include "files/office_read_result.h"
#include "files/zip_reader.h"

namespace celunova {

struct XlsxPackage {
  std::vector<std::string> sheetNames;  // cp1252, in workbook order
  std::string firstWorksheet;           // part name of the first worksheet
  size_t firstWorksheetIndex = 0;       // its place in sheetNames
  std::string sharedStrings;            // part name, empty when the workbook has none
};

OfficeReadStatus readXlsxPackage(ZipReader& zip, const OfficeLimits& limits, XlsxPackage& package,
                                 std::string& detail);

}  // namespace celunova
