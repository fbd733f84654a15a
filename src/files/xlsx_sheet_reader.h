// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an XLSX worksheet part into plain values: its column widths and its
// cells, with their formulas (shared formulas given to each of their cells)
// and their last results. What lies past column Z is left out; the reading
// ends at the first row past 50000, however many rows the part holds.
#pragma once

#include <string_view>

#include "files/office_read_result.h"
#include "files/xlsx_shared_strings.h"
#include "files/zip_reader.h"

namespace celunova {

OfficeReadStatus readXlsxWorksheet(ZipReader& zip, std::string_view part,
                                   const SharedStrings& strings, const OfficeLimits& limits,
                                   OfficeSheet& sheet, std::string& detail);

// Our width in characters for an OOXML column width (which counts the
// character cell's padding as well).
int widthFromOoxml(double width);
double ooxmlWidth(int characters);

}  // namespace celunova
