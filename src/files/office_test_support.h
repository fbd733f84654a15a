// SPDX-License-Identifier: GPL-3.0-or-later
// Small office files made in the tests: an XLSX or ODS package around parts
// given as text, so that each case shows the bytes that matter.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/office_sheet.h"
#include "files/zip_writer.h"

namespace celunova::testing {

using Parts = std::vector<std::pair<std::string, std::string>>;

// `compression` for every part but the mimetype, which is always stored.
inline std::string zipOf(const Parts& parts,
                         ZipCompression compression = ZipCompression::kDeflate) {
  ZipWriter zip;
  for (const auto& [name, data] : parts) {
    zip.add(name, data, name == "mimetype" ? ZipCompression::kStore : compression);
  }
  std::string bytes;
  std::string error;
  zip.finish(bytes, error);
  return bytes;
}

inline constexpr const char* kSheetMain =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

// The parts of an XLSX package whose first sheet part is `sheet` (a whole
// worksheet document), with `sharedStrings` when not empty, and sheets named
// `names` (the later ones point at the same part).
inline Parts xlsxParts(const std::string& sheet, const std::string& sharedStrings = "",
                       const std::vector<std::string>& names = {"Planilha1"}) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  std::string sheets;
  for (size_t i = 0; i < names.size(); ++i)
    sheets += "<sheet name=\"" + names[i] + "\" sheetId=\"" + std::to_string(i + 1) +
              "\" r:id=\"rId1\"/>";
  std::string workbookRels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      "<Relationship Id=\"rId1\" Type=\"" +
      rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  if (!sharedStrings.empty())
    workbookRels += "<Relationship Id=\"rId2\" Type=\"" + rel +
                    "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
  workbookRels += "</Relationships>";
  Parts parts = {
      {"_rels/.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       "<Relationship Id=\"rId1\" Type=\"" +
           rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
           sheets + "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", workbookRels},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
  return parts;
}

// That package.
inline std::string xlsxOf(const std::string& sheet, const std::string& sharedStrings = "",
                          const std::vector<std::string>& names = {"Planilha1"}) {
  return zipOf(xlsxParts(sheet, sharedStrings, names));
}

// A worksheet whose sheetData holds `rows`.
inline std::string xlsxSheetOf(const std::string& rows, const std::string& cols = "") {
  return std::string(kSheetMain) + cols + "<sheetData>" + rows + "</sheetData></worksheet>";
}

inline OfficeCell textCell(int col, int row, std::string text, std::string formula = "") {
  OfficeCell c;
  c.col = col;
  c.row = row;
  c.text = std::move(text);
  c.formula = std::move(formula);
  return c;
}

inline OfficeCell numberCell(int col, int row, double number, std::string formula = "") {
  OfficeCell c;
  c.col = col;
  c.row = row;
  c.kind = OfficeValueKind::kNumber;
  c.number = number;
  c.formula = std::move(formula);
  return c;
}

}  // namespace celunova::testing
