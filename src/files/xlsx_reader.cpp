// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_reader.h"

#include "files/xlsx_package.h"
#include "files/xlsx_sheet_reader.h"

namespace celunova {
namespace {

// Turns the bytes of an XLSX file into a sheet in stages, each ending the reading when it fails:
// the size limit, the OLE check, the zip, the package's parts, the shared strings and the
// worksheet. The strings come before the worksheet because its reader needs them to fill in cells.
// Errors leave through failure, which starts from an empty result.
constexpr std::string_view kOleSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The stream an encrypted package is kept in, as OLE names it (UTF-16LE).
constexpr std::string_view kEncryptedPackage{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0",
                                             32};

// Building a new result drops the names and cells gathered so far, so a failed reading never hands
// back half a sheet.
OfficeReadResult failure(OfficeReadStatus status, std::string detail) {
  OfficeReadResult result;
  result.status = status;
  result.detail = std::move(detail);
  return result;
}

// A stopped reading counts as success here. The return after the switch catches a value outside
// the enumerators; having no default label lets compilers warn when a new enumerator is not
// handled.
OfficeReadStatus zipStatus(ZipStatus status) {
  switch (status) {
    case ZipStatus::kOk:
    case ZipStatus::kStopped:
      return OfficeReadStatus::kOk;
    case ZipStatus::kNotZip:
      return OfficeReadStatus::kNotOffice;
    case ZipStatus::kEncrypted:
      return OfficeReadStatus::kEncrypted;
    case ZipStatus::kTooLarge:
      return OfficeReadStatus::kTooLarge;
    case ZipStatus::kMissing:
    case ZipStatus::kDamaged:
      return OfficeReadStatus::kDamaged;
  }
  return OfficeReadStatus::kDamaged;
}

}  // namespace

bool isOleContainer(std::string_view bytes) {
  return bytes.starts_with(kOleSignature);
}

OfficeReadResult readXlsx(std::string_view bytes, const OfficeLimits& limits) {
  if (bytes.size() > limits.maxFileBytes) return failure(OfficeReadStatus::kTooLarge, "file");
  // Tested before the zip is opened, so that a password-protected workbook is reported as
  // encrypted and not merely as something that is no zip.
  if (isOleContainer(bytes)) {
    // Searches all the bytes for the stream name instead of walking the OLE directory.
    const bool encrypted = bytes.find(kEncryptedPackage) != std::string_view::npos;
    return failure(encrypted ? OfficeReadStatus::kEncrypted : OfficeReadStatus::kNotOffice,
                   "OLE container");
  }
  ZipReader zip(limits);
  OfficeReadStatus status = zipStatus(zip.open(bytes));
  if (status != OfficeReadStatus::kOk) return failure(status, zip.detail());

  OfficeReadResult result;
  result.sheet.dialect = FormulaDialect::kOoxml;
  XlsxPackage package;
  status = readXlsxPackage(zip, limits, package, result.detail);
  if (status != OfficeReadStatus::kOk) return failure(status, result.detail);
  result.sheet.sheetNames = package.sheetNames;
  result.sheet.sheetRead = package.firstWorksheetIndex;

  SharedStrings strings;
  // A strings part that is named but absent from the zip is passed over, and the table stays
  // empty.
  if (!package.sharedStrings.empty() && zip.contains(package.sharedStrings)) {
    status = strings.read(zip, package.sharedStrings, limits, result.detail);
    if (status != OfficeReadStatus::kOk) return failure(status, result.detail);
  }
  status =
      readXlsxWorksheet(zip, package.firstWorksheet, strings, limits, result.sheet, result.detail);
  if (status != OfficeReadStatus::kOk) return failure(status, result.detail);
  return result;
}

}  // namespace celunova
