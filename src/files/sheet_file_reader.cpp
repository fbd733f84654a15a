// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_file_reader.h"

#include <array>
#include <charconv>
#include <cstring>
#include <span>

#include "text/blanks.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

// Turns the bytes of a sheet file into cells, settings and screen positions in one pass, line by
// line. readSheetText builds a SheetFileReader for a single run, whose loop matches lines against
// the section keywords and calls the member that consumes the lines of that section. These members
// share one position and line counter, advanced by nextLine, so each must take exactly its own
// lines before control returns to the loop. Data goes straight into the caller's sheet and
// positions as it is read, with no rollback after an error.
constexpr int kLastTopRow = kSheetRows - 19;
constexpr int kMaxWidth = 75;
constexpr int kMaxDecimals = 9;

// The whole of `s` must be one integer, an optional sign included.
bool parseInt(std::string_view s, long long& value) {
  // Nearly every integer of a file is a few plain digits: read those directly.
  if (!s.empty() && s.size() <= 9) {
    // Nine digits cannot overflow, so no check is needed here. A sign or any other character ends
    // the loop early with `value` untouched, and the general path below starts again from the
    // whole text.
    long long v = 0;
    size_t i = 0;
    while (i < s.size() && isDigit(s[i]))
      v = v * 10 + (s[i++] - '0');
    if (i == s.size()) {
      value = v;
      return true;
    }
  }
  // std::from_chars refuses a leading plus, so it is dropped first; a lone "+" stays and fails.
  // Overflow comes back in ec, so a number too long for the type is refused, not wrapped.
  if (s.size() > 1 && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// The trim is needed for the blank the writer puts before a positive value. The decimal mark is a
// point in every locale: "1,5" stops at the comma and fails, because the whole text must be used
// up.
bool parseReal(std::string_view s, double& value) {
  s = trimBlanksAndTabs(s);
  if (s.size() > 1 && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// Blank-separated integers; words after the last one wanted are ignored.
bool parseInts(std::string_view line, std::span<long long> values) {
  // A line with too few words yields an empty one, which parseInt refuses: "1" read for two values
  // fails at the second.
  for (long long& value : values) {
    while (!line.empty() && isBlankOrTab(line.front()))
      line.remove_prefix(1);
    size_t len = 0;
    while (len < line.size() && !isBlankOrTab(line[len]))
      ++len;
    if (!parseInt(line.substr(0, len), value)) return false;
    line.remove_prefix(len);
  }
  return true;
}

bool inRange(long long v, long long low, long long high) {
  return low <= v && v <= high;
}

// Shared by the kind, justify and result fields, whose codes skip 3.
bool isCode0124(long long v) {
  return v == 0 || v == 1 || v == 2 || v == 4;
}

// One object serves one run: position, line count and result are never reset. Lines are views into
// data_, so the bytes must outlive the run; text that is kept is copied into a std::string.
class SheetFileReader {
 public:
  SheetFileReader(Sheet& sheet, SheetPositions& positions, std::string_view data,
                  std::string_view fileName)
      : sheet_(sheet), positions_(positions), data_(data), fileName_(fileName) {}

  LoadResult run() {
    std::string_view line;
    bool sawKeyword = false;
    while (nextLine(line)) {
      const auto section = sectionOf(line);
      if (!section) continue;
      sawKeyword = true;
      if (!(this->*section)()) return result_;
    }
    // An empty file is accepted as having nothing to read, while one with content but no keyword
    // is taken for some other kind of file.
    if (!sawKeyword && !data_.empty()) fail("no sheet-file keyword in the file");
    return result_;
  }

 private:
  using Section = bool (SheetFileReader::*)();

  // The match is exact, case included, so "*nomeplan" gives null and is skipped like a comment
  // line.
  static Section sectionOf(std::string_view line) {
    if (line.empty() || line[0] != '*') return nullptr;
    if (line == "*") return &SheetFileReader::readCell;
    if (line == "*NOMEPLAN") return &SheetFileReader::readName;
    if (line == "*POSICAO") return &SheetFileReader::readPosition;
    if (line == "*TELA") return &SheetFileReader::readOrigin;
    if (line == "*BLOCO") return &SheetFileReader::readBlock;
    if (line == "*RECALC") return &SheetFileReader::readRecalc;
    if (line == "*COLUNAS") return &SheetFileReader::readWidths;
    return nullptr;
  }

  // Lines end with LF; a CR before it belongs to the line end.
  bool nextLine(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    const char* start = data_.data() + pos_;
    const void* lf = std::memchr(start, '\n', data_.size() - pos_);
    const size_t len =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : data_.size() - pos_;
    line = std::string_view(start, len);
    // Steps over the LF as well. After a last line without one, pos_ ends one past the size, which
    // the >= test above allows for.
    pos_ += len + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    return true;
  }

  // Returns false so that callers can return it directly or chain it after ||. The line reported
  // is the last one read, also when the file ended too early.
  bool fail(const char* why) {
    result_.status = LoadStatus::kReadError;
    result_.errorLine = lineNumber_;
    result_.detail = why;
    return false;
  }

  bool nextInts(std::span<long long> values) {
    std::string_view line;
    if (!nextLine(line)) return fail("file ends inside a section");
    return parseInts(line, values) || fail("not a number");
  }

  bool readName() {
    std::string_view line;
    if (!nextLine(line)) return fail("file ends inside a section");
    sheet_.sheetName = std::string(line.empty() ? fileName_ : line);
    return true;
  }

  bool readPosition() {
    std::array<long long, 2> v{};
    if (!nextInts(v)) return false;
    if (!inRange(v[0], 1, kSheetColumns) || !inRange(v[1], 1, kSheetRows)) {
      return fail("cursor outside the sheet");
    }
    positions_.cursor = {static_cast<int>(v[0]), static_cast<int>(v[1])};
    return true;
  }

  bool readOrigin() {
    std::array<long long, 3> v{};
    if (!nextInts(v)) return false;
    // On a sheet of 50000 rows the top row may be at most 49981, which leaves twenty rows from
    // there to the end.
    if (!inRange(v[0], 1, kSheetColumns) || !inRange(v[1], 1, kLastTopRow) ||
        !inRange(v[2], 1, kSheetColumns)) {
      return fail("display origin outside the sheet");
    }
    positions_.leftCol = static_cast<int>(v[0]);
    positions_.topRow = static_cast<int>(v[1]);
    positions_.lastVisibleCol = static_cast<int>(v[2]);
    return true;
  }

  bool readBlock() {
    std::array<long long, 4> v{};
    if (!nextInts(v)) return false;
    // Zero is allowed here, unlike in the cursor, since a block can be written as "0 0 0 0". The
    // two corners may come in either order.
    if (!inRange(v[0], 0, kSheetColumns) || !inRange(v[1], 0, kSheetRows) ||
        !inRange(v[2], 0, kSheetColumns) || !inRange(v[3], 0, kSheetRows)) {
      return fail("block outside the sheet");
    }
    positions_.block = {{static_cast<int>(v[0]), static_cast<int>(v[1])},
                        {static_cast<int>(v[2]), static_cast<int>(v[3])}};
    return true;
  }

  bool readRecalc() {
    std::array<long long, 1> v{};
    if (!nextInts(v)) return false;
    if (!inRange(v[0], 0, 255)) return fail("recalculation flag out of range");
    sheet_.recalcMode = static_cast<uint8_t>(v[0]);
    return true;
  }

  // The count line is not trusted: there are always 26 columns.
  bool readWidths() {
    std::string_view count;
    if (!nextLine(count)) return fail("file ends inside a section");
    for (int col = 1; col <= kSheetColumns; ++col) {
      std::array<long long, 1> v{};
      if (!nextInts(v)) return false;
      if (!inRange(v[0], 1, kMaxWidth)) return fail("column width outside 1-75");
      // Indexed from 1 like the columns. Widths read before a bad one stay stored.
      sheet_.colWidth[static_cast<size_t>(col)] = static_cast<uint8_t>(v[0]);
    }
    return true;
  }

  bool readCell() {
    std::array<long long, 2> v{};
    if (!nextInts(v)) return false;
    if (!inRange(v[0], 1, kSheetColumns) || !inRange(v[1], 1, kSheetRows)) {
      return fail("cell outside the sheet");
    }
    // The cell is created and counted before its fields are read, so a record that breaks off
    // leaves it holding the fields read so far.
    TCELULA& cell = *sheet_.createCell({static_cast<int>(v[0]), static_cast<int>(v[1])});
    ++result_.cellsRead;
    std::string_view line;
    while (nextLine(line)) {
      // Only a bare "@" ends the record; a cell whose text is "@" arrives as "C@".
      if (line == "@") return true;
      if (!readField(cell, line)) return false;
    }
    return fail("file ends inside a cell record");
  }

  bool readField(TCELULA& cell, std::string_view line) {
    if (line.empty()) return fail("empty line in a cell record");
    const std::string_view rest = line.substr(1);
    switch (line[0]) {
      case 'C':
        cell.text = std::string(rest);
        return true;
      case 'V':
        return parseReal(rest, cell.value) || fail("value is not a number");
      case 'T':
        if (!readByte(rest, cell.kind, isCode0124)) return false;
        // A formula without an R line counts as having a number result. This default overwrites
        // any earlier result kind, so R must follow T, as the writer puts it.
        if (cell.kind == kKindFormula) {
          cell.resultKind = kResultNumber;
          result_.recalcNeeded = true;
        }
        return true;
      case 'F':
        return readByte(rest, cell.format, [](long long f) { return inRange(f, 0, 4); });
      case 'D':
        return readByte(rest, cell.decimals,
                        [](long long d) { return inRange(d, 0, kMaxDecimals); });
      case 'I':
        return readByte(rest, cell.justify, isCode0124);
      case 'R':
        return readByte(rest, cell.resultKind, isCode0124);
      default:
        return fail("unknown field in a cell record");
    }
  }

  // The number is parsed into a wide local and checked before the cast, so 260 is refused instead
  // of wrapping to 4, and the field keeps its value on failure. Each check passed in must stay
  // within 0 to 255.
  template <typename Valid>
  bool readByte(std::string_view text, uint8_t& field, Valid valid) {
    long long v = 0;
    if (!parseInt(trimBlanksAndTabs(text), v)) return fail("not a number");
    if (!valid(v)) return fail("field value out of range");
    field = static_cast<uint8_t>(v);
    return true;
  }

  Sheet& sheet_;
  SheetPositions& positions_;
  std::string_view data_;
  std::string_view fileName_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
  LoadResult result_;
};

}  // namespace

LoadResult readSheetText(Sheet& sheet, SheetPositions& positions, std::string_view data,
                         std::string_view fileName) {
  return SheetFileReader(sheet, positions, data, fileName).run();
}

}  // namespace celunova
