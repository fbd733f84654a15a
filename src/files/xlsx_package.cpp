// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_package.h"

#include <map>

#include "files/xml_reader.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Finds the parts of a workbook by following relationships: the root ones lead to the workbook
// part, and the workbook's own lead to the worksheets and the shared strings. The two XML handlers
// only collect, one mapping relationship ids to targets and the other listing the sheets with the
// ids they refer to. readXlsxPackage joins the two lists by id once both parts are read, so
// neither handler depends on the other.
constexpr std::string_view kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The type is kept as the full URI from the file; the target is already resolved against the
// folder of the part that owns the relationship.
struct Relationship {
  std::string type;
  std::string target;  // a part name
};

// "worksheets/sheet1.xml" from "xl/_rels/workbook.xml.rels" is
// "xl/worksheets/sheet1.xml"; "/xl/x.xml" is "xl/x.xml"; ".." goes up.
std::string resolve(std::string_view relsPart, std::string_view target) {
  std::string base;
  if (!target.starts_with('/')) {
    // Keeps the folder above _rels with its closing slash. For the root part "_rels/.rels" that is
    // the empty string, so its targets count from the top of the package.
    const size_t rels = relsPart.rfind("_rels/");
    base = std::string(relsPart.substr(0, rels == std::string_view::npos ? 0 : rels));
  } else {
    target.remove_prefix(1);
  }
  while (target.starts_with("../")) {
    target.remove_prefix(3);
    // Without its closing slash the base can be cut after the slash before it: "xl/worksheets/"
    // becomes "xl/". An empty base stays empty, so surplus ".." steps end at the top of the
    // package.
    if (!base.empty()) base.pop_back();
    const size_t slash = base.rfind('/');
    base.erase(slash == std::string::npos ? 0 : slash + 1);
  }
  return base + std::string(target);
}

class RelationshipsHandler : public XmlHandler {
 public:
  RelationshipsHandler(std::string_view part, std::map<std::string, Relationship>& out)
      : part_(part), out_(out) {}
  bool startElement(const XmlName& name, const XmlAttributes& a) override {
    // An external target is an address outside the package, not a part that the zip could hold.
    if (name.is(kPackageRelationships, "Relationship") && a.get({}, "TargetMode") != "External") {
      // When an id is repeated, the later entry replaces the earlier one.
      out_[std::string(a.get({}, "Id"))] = {std::string(a.get({}, "Type")),
                                            resolve(part_, a.get({}, "Target"))};
    }
    return true;
  }
  bool endElement(const XmlName&) override { return true; }
  bool text(std::string_view) override { return true; }

 private:
  // Only a view: the string behind it must outlive the handler, as rels does in relationshipsOf.
  std::string_view part_;
  std::map<std::string, Relationship>& out_;
};

// A sheet as the workbook lists it; the relationship is an id to look up among the workbook's own
// relationships, not a part name.
struct SheetEntry {
  std::string name;
  std::string relationship;
};

class WorkbookHandler : public XmlHandler {
 public:
  explicit WorkbookHandler(std::vector<SheetEntry>& out) : out_(out) {}
  bool startElement(const XmlName& name, const XmlAttributes& a) override {
    if (name.is(kMain, "sheet")) {
      out_.push_back({std::string(a.get({}, "name")), std::string(a.get(kRelationships, "id"))});
    }
    return true;
  }
  bool endElement(const XmlName&) override { return true; }
  bool text(std::string_view) override { return true; }

 private:
  std::vector<SheetEntry>& out_;
};

// Looks only at the last segment of the type URI. The slash put in front makes the whole segment
// match, not just its ending.
bool hasType(const Relationship& r, std::string_view kind) {
  return r.type.ends_with("/" + std::string(kind));
}

// The relationships of `part`, from the rels part beside it.
OfficeReadStatus relationshipsOf(ZipReader& zip, const OfficeLimits& limits, std::string_view part,
                                 std::map<std::string, Relationship>& out, std::string& detail) {
  const size_t slash = part.rfind('/');
  const std::string folder(part.substr(0, slash == std::string_view::npos ? 0 : slash + 1));
  const std::string file(part.substr(slash == std::string_view::npos ? 0 : slash + 1));
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty part gives "_rels/.rels",
  // which is how the root relationships are asked for.
  const std::string rels = folder + "_rels/" + file + ".rels";
  RelationshipsHandler handler(rels, out);
  return officeStatus(readXmlPart(zip, rels, handler, limits, detail));
}

}  // namespace

OfficeReadStatus readXlsxPackage(ZipReader& zip, const OfficeLimits& limits, XlsxPackage& package,
                                 std::string& detail) {
  std::map<std::string, Relationship> root;
  // A zip without root relationships is some other kind of file, so it is reported as foreign and
  // not as damaged.
  if (!zip.contains("_rels/.rels")) return OfficeReadStatus::kNotOffice;
  OfficeReadStatus status = relationshipsOf(zip, limits, "", root, detail);
  if (status != OfficeReadStatus::kOk) return status;
  std::string workbook;
  // The map runs in order of id, so if several relationships have this type, the last id wins.
  for (const auto& [id, r] : root) {
    if (hasType(r, "officeDocument")) workbook = r.target;
  }
  if (workbook.empty() || !zip.contains(workbook)) return OfficeReadStatus::kNotOffice;

  std::vector<SheetEntry> sheets;
  WorkbookHandler handler(sheets);
  status = officeStatus(readXmlPart(zip, workbook, handler, limits, detail));
  if (status != OfficeReadStatus::kOk) return status;
  std::map<std::string, Relationship> parts;
  status = relationshipsOf(zip, limits, workbook, parts, detail);
  if (status != OfficeReadStatus::kOk) return status;

  for (const auto& [id, r] : parts) {
    if (hasType(r, "sharedStrings")) package.sharedStrings = r.target;
  }
  for (const SheetEntry& sheet : sheets) {
    package.sheetNames.push_back(utf8ToCp1252(sheet.name));
    // The name was added before this lookup, even for a sheet whose relationship is unknown or not
    // a worksheet. So names stay in workbook order, and the index of the newest one is the size
    // less one.
    const auto r = parts.find(sheet.relationship);
    if (package.firstWorksheet.empty() && r != parts.end() && hasType(r->second, "worksheet")) {
      package.firstWorksheet = r->second.target;
      package.firstWorksheetIndex = package.sheetNames.size() - 1;
    }
  }
  if (package.firstWorksheet.empty()) {
    detail = "no worksheet";
    return OfficeReadStatus::kDamaged;
  }
  return OfficeReadStatus::kOk;
}

}  // namespace celunova
