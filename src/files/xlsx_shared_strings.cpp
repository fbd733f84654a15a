// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_shared_strings.h"

#include "files/office_text.h"
#include "files/xml_reader.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Fills the shared string table from a streamed XML part and looks its texts up by number.
// SharedStrings::read runs a handler over the part; the handler gathers the text pieces of each si
// element, converts them at its closing tag and adds one entry, even an empty one, so that an
// entry's position stays the number cells use. When a limit is passed, the handler stops the parse
// and read turns its flag into kTooLarge.
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// <si> holds a <t>, or runs <r><t>..</t></r>; phonetic guides (<rPh>) are
// not part of the text.
class SharedStringsHandler : public XmlHandler {
 public:
  SharedStringsHandler(SharedStrings& table, const OfficeLimits& limits)
      : table_(table), limits_(limits) {}

  bool startElement(const XmlName& name, const XmlAttributes&) override {
    if (name.uri != kMain) return true;
    if (name.local == "si") {
      current_.clear();
    } else if (name.local == "rPh") {
      ++phonetic_;
    } else if (name.local == "t" && phonetic_ == 0) {
      inText_ = true;
    }
    return true;
  }

  bool endElement(const XmlName& name) override {
    if (name.uri != kMain) return true;
    if (name.local == "t") {
      inText_ = false;
    } else if (name.local == "rPh") {
      --phonetic_;
    } else if (name.local == "si") {
      // UTF-8 takes up to four bytes a character and cp1252 one, so with a limit of 100 up to 400
      // bytes go into the conversion, and the result is cut to 100 below.
      cutUtf8(current_, limits_.maxCellTextBytes * 4);
      const std::string text = utf8ToCp1252(decodeOoxmlEscapes(current_));
      bytes_ += text.size();
      // Tested before the add, so exactly maxSharedStrings entries fit.
      if (table_.size() >= limits_.maxSharedStrings || bytes_ > limits_.maxSharedStringBytes) {
        tooLarge_ = true;
        return false;
      }
      table_.add(std::string_view(text).substr(0, limits_.maxCellTextBytes));
    }
    return true;
  }

  bool text(std::string_view piece) override {
    if (inText_ && current_.size() <= limits_.maxCellTextBytes * 4) current_.append(piece);
    return true;
  }

  bool tooLarge() const { return tooLarge_; }

 private:
  SharedStrings& table_;
  const OfficeLimits& limits_;
  std::string current_;
  bool inText_ = false;
  int phonetic_ = 0;
  size_t bytes_ = 0;
  bool tooLarge_ = false;
};

}  // namespace

OfficeReadStatus SharedStrings::read(ZipReader& zip, std::string_view part,
                                     const OfficeLimits& limits, std::string& detail) {
  SharedStringsHandler handler(*this, limits);
  const PartStatus status = readXmlPart(zip, part, handler, limits, detail);
  // Asked before the status, which cannot say that a limit was the reason for the stop.
  if (handler.tooLarge()) {
    detail = "shared strings past the limit";
    return OfficeReadStatus::kTooLarge;
  }
  return officeStatus(status);
}

std::string_view SharedStrings::at(size_t index) const {
  if (index >= ends_.size()) return {};
  const size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(texts_).substr(begin, ends_[index] - begin);
}

// Stores only where each text ends; it begins where the one before ended. Adding "ab", "" and "c"
// gives ends 2, 2, 3, so at(1) is empty and at(2) is the byte from 2 to 3.
void SharedStrings::add(std::string_view cp1252Text) {
  texts_.append(cp1252Text);
  ends_.push_back(texts_.size());
}

}  // namespace celunova
