// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_sheet_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "files/office_formula.h"
#include "files/office_formula_reader.h"
#include "files/office_text.h"
#include "files/xml_reader.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Turns a streamed worksheet part into the cells and column widths of an OfficeSheet.
// readXlsxWorksheet runs a handler over the part: a cell's opening tag settles its position and
// clears the state of the cell before, the elements inside leave their text in value_, inline_ or
// formula_, and the closing tag builds the cell from them. Shared formulas are kept for the whole
// sheet, since later cells refer to them. The handler ends the parse early for damage, which it
// flags, or at the first row past the sheet, which it marks as cut.
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// A character cell of the default font is 7 pixels, with 5 of padding.
constexpr double kPadding = 5.0 / 7.0;
constexpr int kMaxWidth = 75;

// The whole text must be one number, so "12abc" fails. from_chars also reads "inf" and "nan",
// which the last test refuses.
bool parseNumber(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

template <typename Int>
bool parseWhole(std::string_view text, Int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

struct SharedFormula {
  std::string body;  // UTF-8, as in the file
  int col = 0;
  int row = 0;
};

class WorksheetHandler : public XmlHandler {
 public:
  WorksheetHandler(const SharedStrings& strings, const OfficeLimits& limits, OfficeSheet& sheet)
      : strings_(strings), limits_(limits), sheet_(sheet) {}

  bool startElement(const XmlName& name, const XmlAttributes& a) override {
    if (name.uri != kMain) return true;
    const std::string_view local = name.local;
    if (local == "c") return startCell(a);
    if (local == "row") return startRow(a);
    if (local == "v" || local == "f" || local == "t") {
      collecting_ = true;
      collected_.clear();
      if (local == "f") startFormula(a);
    } else if (local == "col") {
      column(a);
    }
    return true;
  }

  bool endElement(const XmlName& name) override {
    if (name.uri != kMain) return true;
    const std::string_view local = name.local;
    collecting_ = false;
    if (local == "v") {
      value_ = std::move(collected_);
    } else if (local == "f") {
      endFormula();
    } else if (local == "t") {
      inline_ += collected_;
    } else if (local == "c") {
      endCell();
    }
    return !damaged_;
  }

  bool text(std::string_view piece) override {
    // The cap lies above maxFormulaBytes, so an overlong formula still grows past that limit and
    // endFormula sees it as too long instead of taking a shortened one.
    if (collecting_ &&
        collected_.size() <= limits_.maxFormulaBytes + limits_.maxCellTextBytes * 4) {
      collected_.append(piece);
    }
    return true;
  }

  bool damaged() const { return damaged_; }

 private:
  void column(const XmlAttributes& a) {
    int min = 0;
    int max = 0;
    double width = 0;
    if (!parseWhole(a.get({}, "min"), min) || !parseWhole(a.get({}, "max"), max) ||
        !parseNumber(a.get({}, "width"), width)) {
      return;
    }
    // One element may span many columns: min 0 and max 16384 set just columns 1 to kSheetColumns.
    // The index is the column number itself, counted from 1.
    for (int col = std::max(min, 1); col <= std::min(max, kSheetColumns); ++col)
      sheet_.widths[static_cast<size_t>(col)] = widthFromOoxml(width);
  }

  bool startRow(const XmlAttributes& a) {
    const std::string_view r = a.get({}, "r");
    int row = row_ + 1;
    if (!r.empty() && !parseWhole(r, row)) return damage();
    // Row numbers must rise but may leave gaps: after row 5, row 9 is accepted, while 5 or 4 is
    // damage.
    if (row <= row_ || row > kMaxOfficeRow) return damage();
    row_ = row;
    col_ = 0;
    // A planned end: damaged_ stays false, and the cells read so far remain in the sheet.
    if (row_ > kSheetRows) {
      sheet_.cutRows = true;
      return false;
    }
    return true;
  }

  bool startCell(const XmlAttributes& a) {
    const std::string_view r = a.get({}, "r");
    if (r.empty()) {
      ++col_;
    } else {
      const std::optional<OfficeRef> ref = officeRefFromText(r);
      if (!ref || ref->col == 0 || ref->row != row_ || ref->absCol || ref->absRow) return damage();
      col_ = ref->col;
    }
    type_ = a.get({}, "t");
    // A cell may lack a value or a formula and would otherwise take over those of the cell before
    // it.
    value_.clear();
    inline_.clear();
    formula_.clear();
    unreadable_ = false;
    return true;
  }

  void startFormula(const XmlAttributes& a) {
    formulaType_ = a.get({}, "t");
    // Reset first, so that a missing si does not leave the index of an earlier formula in place.
    sharedIndex_ = -1;
    if (formulaType_ == "shared") parseWhole(a.get({}, "si"), sharedIndex_);
  }

  void endFormula() {
    if (formulaType_ == "array" || formulaType_ == "dataTable" ||
        collected_.size() > limits_.maxFormulaBytes) {
      unreadable_ = true;
      return;
    }
    if (formulaType_ != "shared") {
      formula_ = std::move(collected_);
      return;
    }
    // A shared formula that has text is the master. Its text is copied with its position before
    // collected_ is moved away, because cells with the same index and no text are worked out from
    // it.
    if (!collected_.empty()) {
      shared_[sharedIndex_] = {collected_, col_, row_};
      formula_ = std::move(collected_);
      return;
    }
    // The master must have come earlier in the part. One at C2 used from D5 is shifted by 1 column
    // and 3 rows; without a master, or when the shift fails, the formula is marked unreadable.
    const auto master = shared_.find(sharedIndex_);
    std::optional<std::string> shifted;
    if (master != shared_.end()) {
      shifted = shiftedOfficeFormula(master->second.body, col_ - master->second.col,
                                     row_ - master->second.row);
    }
    if (shifted) {
      formula_ = std::move(*shifted);
    } else {
      unreadable_ = true;
    }
  }

  void endCell() {
    // Tested only now, after the formula has ended, so a shared master past the last column is
    // still stored for cells that lie within the sheet.
    if (col_ > kSheetColumns) {
      sheet_.cutColumns = true;
      return;
    }
    OfficeCell cell;
    cell.col = col_;
    cell.row = row_;
    cell.formula = utf8ToCp1252(formula_);
    cell.unreadableFormula = unreadable_;
    const bool hasFormula = !formula_.empty() || unreadable_;
    if (type_ == "s") {
      size_t index = 0;
      // An index that is no number drops the cell; one past the table gives an empty text.
      if (!parseWhole(value_, index)) return;
      cell.text = std::string(strings_.at(index));
    } else if (type_ == "inlineStr" || type_ == "str" || type_ == "d") {
      std::string utf8 = decodeOoxmlEscapes(type_ == "inlineStr" ? inline_ : value_);
      cutUtf8(utf8, limits_.maxCellTextBytes);
      cell.text = utf8ToCp1252(utf8);
    } else if (type_ == "e") {
      cell.kind = OfficeValueKind::kError;
      cell.text = utf8ToCp1252(value_.substr(0, 16));
    } else if (type_ == "b") {
      cell.kind = OfficeValueKind::kBoolean;
      cell.number = value_ == "1" ? 1 : 0;
    } else if (!value_.empty() && parseNumber(value_, cell.number)) {
      cell.kind = OfficeValueKind::kNumber;
    } else if (hasFormula) {
      // A formula without a usable result is still kept, as a number cell.
      cell.kind = OfficeValueKind::kNumber;
    } else {
      return;
    }
    sheet_.cells.push_back(std::move(cell));
  }

  // Returns false so that a caller can stop the parse in the same statement; the flag tells this
  // stop from the one at the last row.
  bool damage() {
    damaged_ = true;
    return false;
  }

  const SharedStrings& strings_;
  const OfficeLimits& limits_;
  OfficeSheet& sheet_;
  int row_ = 0;
  int col_ = 0;
  std::string type_;  // copied: expat's attributes last only for the call
  std::string value_;
  std::string inline_;
  std::string formula_;
  std::string formulaType_;
  int sharedIndex_ = -1;
  bool unreadable_ = false;
  bool collecting_ = false;
  std::string collected_;
  std::map<int, SharedFormula> shared_;
  bool damaged_ = false;
};

}  // namespace

// Takes off the padding of about 0.714, rounds and clamps: 8.714 gives 8, 0.5 gives 1 and 100
// gives 75.
int widthFromOoxml(double width) {
  return std::clamp(static_cast<int>(std::lround(width - kPadding)), 1, kMaxWidth);
}

double ooxmlWidth(int characters) {
  return characters + kPadding;
}

OfficeReadStatus readXlsxWorksheet(ZipReader& zip, std::string_view part,
                                   const SharedStrings& strings, const OfficeLimits& limits,
                                   OfficeSheet& sheet, std::string& detail) {
  WorksheetHandler handler(strings, limits, sheet);
  const PartStatus status = readXmlPart(zip, part, handler, limits, detail);
  // Cells go straight into the sheet during the parse, so those read before the damage are still
  // in it when kDamaged is returned.
  if (handler.damaged()) {
    detail = std::string(part) + ": rows or cells out of order";
    return OfficeReadStatus::kDamaged;
  }
  return officeStatus(status);
}

}  // namespace celunova
