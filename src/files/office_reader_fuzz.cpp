// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an XLSX or ODS file, or as the sheet part inside a package
// that is otherwise sound (so that the XML readers themselves are reached):
// no crash, and never a cell off our sheet. Small limits keep each run short,
// and the packages made here store their parts: compressing them would cost
// more than the run and reach none of our code.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/ods_reader.h"
#include "files/office_test_support.h"
#include "files/xlsx_reader.h"

namespace {

void check(const celunova::OfficeReadResult& read) {
  for (const celunova::OfficeCell& c : read.sheet.cells) {
    if (c.col < 1 || c.col > celunova::kSheetColumns || c.row < 1 || c.row > celunova::kSheetRows)
      abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  OfficeLimits limits;
  limits.maxPartBytes = 1 << 20;
  limits.maxTotalBytes = 2 << 20;
  switch (data[0] % 4) {
    case 0:
      check(readXlsx(bytes, limits));
      break;
    case 1:
      check(readOds(bytes, limits));
      break;
    case 2:
      check(readXlsx(testing::zipOf(testing::xlsxParts(bytes), ZipCompression::kStore), limits));
      break;
    default:
      check(readOds(testing::zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                    {"content.xml", bytes}},
                                   ZipCompression::kStore),
                    limits));
      break;
  }
  return 0;
}
