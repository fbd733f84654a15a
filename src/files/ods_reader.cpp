// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ods_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "files/ods_content_reader.h"
#include "files/xml_reader.h"
#include "files/zip_reader.h"

namespace celunova {
namespace {

// Opens the ODS bytes as a zip, checks in turn its type, its manifest and its content part, and
// returns either a filled sheet or a status with a detail text. The manifest is read before the
// content, so that encryption is reported as such. OdsContentHandler writes straight into the
// result's sheet, and a failure builds a fresh result, so partly read cells don't reach the
// caller. The two width functions convert between ODF lengths and characters with the same
// constants, and must change together.
constexpr std::string_view kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr size_t kMaxMimeTypeBytes = 100;
// One character of ours is 7 points wide, plus 5 points of padding: the
// measure both suites give a column of that many characters.
constexpr double kPointsPerCharacter = 7;
constexpr double kPaddingPoints = 5;
constexpr int kMaxWidth = 75;

OfficeReadResult failure(OfficeReadStatus status, std::string detail) {
  OfficeReadResult result;
  result.status = status;
  result.detail = std::move(detail);
  return result;
}

// Whether the manifest says the content is encrypted.
class ManifestHandler : public XmlHandler {
 public:
  bool startElement(const XmlName& name, const XmlAttributes& a) override {
    if (name.is(kManifest, "file-entry")) {
      // Each file entry sets this anew, so encryption data under another part's entry doesn't
      // count.
      inContent_ = a.get(kManifest, "full-path") == "content.xml";
    } else if (name.is(kManifest, "encryption-data") && inContent_) {
      encrypted_ = true;
    }
    return true;
  }
  bool endElement(const XmlName&) override { return true; }
  bool text(std::string_view) override { return true; }
  bool encrypted() const { return encrypted_; }

 private:
  bool inContent_ = false;
  bool encrypted_ = false;
};

}  // namespace

int widthFromOdfLength(std::string_view length) {
  double value = 0;
  const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), value);
  // 0 means that no width could be read; a length with a known unit gives at least 1.
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  const std::string_view unit(end, static_cast<size_t>(length.data() + length.size() - end));
  const struct {
    std::string_view unit;
    double points;
  } kUnits[] = {{"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4},
                {"pt", 1},  {"pc", 12},        {"px", 0.75}};
  for (const auto& u : kUnits) {
    if (unit == u.unit) {
      // For "1.528in": 1.528 * 72 is about 110 points, less 5 leaves 105, and 105 / 7 gives 15
      // characters.
      const double characters = (value * u.points - kPaddingPoints) / kPointsPerCharacter;
      return std::clamp(static_cast<int>(std::lround(characters)), 1, kMaxWidth);
    }
  }
  return 0;
}

std::string odfColumnWidth(int characters) {
  char buffer[32];
  // 15 characters make 110 points, written as "1.5278in". Four decimals are fine enough for
  // widthFromOdfLength to round back to 15.
  std::snprintf(buffer, sizeof buffer, "%.4fin",
                (characters * kPointsPerCharacter + kPaddingPoints) / 72);
  return buffer;
}

OfficeReadResult readOds(std::string_view bytes, const OfficeLimits& limits) {
  if (bytes.size() > limits.maxFileBytes) return failure(OfficeReadStatus::kTooLarge, "file");
  ZipReader zip(limits);
  switch (zip.open(bytes)) {
    case ZipStatus::kOk:
      break;
    case ZipStatus::kNotZip:
      return failure(OfficeReadStatus::kNotOffice, zip.detail());
    default:
      return failure(OfficeReadStatus::kDamaged, zip.detail());
  }
  // A package without this entry is let through and judged by its content part.
  if (zip.contains("mimetype")) {
    std::string type;
    if (zip.readAll("mimetype", type, kMaxMimeTypeBytes) != ZipStatus::kOk ||
        !type.starts_with(kMimeType)) {
      return failure(OfficeReadStatus::kNotOffice, "mimetype " + type);
    }
  }
  OfficeReadResult result;
  if (zip.contains("META-INF/manifest.xml")) {
    ManifestHandler manifest;
    const PartStatus status =
        readXmlPart(zip, "META-INF/manifest.xml", manifest, limits, result.detail);
    // Encryption is tested before the read status, so a manifest that fails after revealing it
    // still gives kEncrypted.
    if (manifest.encrypted()) return failure(OfficeReadStatus::kEncrypted, "manifest");
    if (status != PartStatus::kOk) return failure(officeStatus(status), result.detail);
  }
  if (!zip.contains("content.xml")) return failure(OfficeReadStatus::kNotOffice, "no content");
  result.sheet.dialect = FormulaDialect::kOdf;
  // The handler keeps references to limits and to this sheet, so result must stay in place while
  // the part is read.
  OdsContentHandler content(limits, result.sheet);
  const PartStatus status = readXmlPart(zip, "content.xml", content, limits, result.detail);
  if (status != PartStatus::kOk) return failure(officeStatus(status), result.detail);
  // Well-formed content can still belong to another kind of document, or hold no table at all.
  if (!content.isSpreadsheet() || result.sheet.sheetNames.empty()) {
    return failure(OfficeReadStatus::kNotOffice, "not a spreadsheet");
  }
  return result;
}

}  // namespace celunova
