// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_relocation.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sheet/formula_tokenizer.h"
#include "sheet/sheet.h"

namespace celunova {

namespace {

struct Piece {
  int token = kTokEnd;
  size_t start = 0;  // blanks before the token included
  size_t end = 0;
  CellRef cell;
};

void appendCell(std::string& out, const CellRef& cell) {
  if (cell.flags & kAbsoluteCol) out += '$';
  out += static_cast<char>('A' + cell.col - 1);
  if (cell.flags & kAbsoluteRow) out += '$';
  out += std::to_string(cell.row);
}

// The tokens of `text` up to its end, or up to a token that does not read
// (reported); `rest` is where the text is then copied on unchanged.
std::vector<Piece> readPieces(std::string_view text, Reporter& reporter, size_t& rest) {
  FormulaTokenizer tokenizer;
  tokenizer.start(text);
  std::vector<Piece> pieces;
  rest = text.size();
  for (;;) {
    int token = tokenizer.next();
    std::string_view key = tokenizer.takeError();
    if (!key.empty()) {
      reporter.formulaError(key, tokenizer.position());
      rest = tokenizer.tokenStart();
      return pieces;
    }
    pieces.push_back({token, tokenizer.tokenStart(), tokenizer.tokenEnd(), tokenizer.cell()});
    if (token == kTokEnd) return pieces;
  }
}

// Copies the text with every reference, and every block "cell..cell", as
// `Rewrite` gives it: single(CellRef) and block(CellRef&, CellRef&) answer
// false for a reference that no longer names a cell.
template <typename Rewrite>
std::string rewriteReferences(std::string_view text, Reporter& reporter, Rewrite rewrite) {
  size_t rest = 0;
  const std::vector<Piece> pieces = readPieces(text, reporter, rest);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (piece.token != kTokCell) {
      out.append(text.substr(piece.start, piece.end - piece.start));
      continue;
    }
    if (i + 2 < pieces.size() && pieces[i + 1].token == kTokRange &&
        pieces[i + 2].token == kTokCell) {
      CellRef a = piece.cell, b = pieces[i + 2].cell;
      if (rewrite.block(a, b)) {
        appendCell(out, a);
        out.append(text.substr(pieces[i + 1].start, pieces[i + 1].end - pieces[i + 1].start));
        appendCell(out, b);
      } else {
        out.append(kRemovedRefText);
      }
      i += 2;
      continue;
    }
    CellRef cell = piece.cell;
    if (rewrite.single(cell)) {
      appendCell(out, cell);
    } else {
      out.append(kRemovedRefText);
    }
  }
  out.append(text.substr(rest));
  return out;
}

struct CopyRewrite {
  int dcol, drow;
  const CellArea& area;

  bool single(CellRef& cell) const {
    if (!area.contains({cell.col, cell.row})) return true;
    if (!(cell.flags & kAbsoluteCol)) cell.col += dcol;
    if (!(cell.flags & kAbsoluteRow)) cell.row += drow;
    cell.col = std::clamp(cell.col, 1, kSheetColumns);
    cell.row = std::clamp(cell.row, 1, kSheetRows);
    return true;
  }
  bool block(CellRef& a, CellRef& b) const { return single(a) && single(b); }
};

// One axis of a shift: the line (row or column) that moves, the lines across
// it that the area covers.
struct ShiftAxis {
  int first;  // the first line that moves (the one removed on a removal)
  int last;   // the sheet's last line
  int delta;  // +1 or -1
  int crossFirst, crossLast;

  bool covers(int cross) const { return crossFirst <= cross && cross <= crossLast; }
  // Where a single line goes; nullopt when it went.
  std::optional<int> line(int v) const {
    if (v < first) return v;
    if (delta < 0) return v == first ? std::nullopt : std::optional<int>(v - 1);
    return v + 1 > last ? std::nullopt : std::optional<int>(v + 1);
  }
  // The lower and upper end of a span of lines; false when none is left.
  bool span(int& lo, int& hi) const {
    if (delta < 0) {
      if (lo > first) --lo;
      if (hi >= first) --hi;
    } else {
      if (lo >= first) ++lo;
      if (hi >= first) hi = std::min(hi + 1, last);
    }
    return lo <= hi;
  }
};

class ShiftRewrite {
 public:
  explicit ShiftRewrite(const SheetShift& shift)
      : rows_(shift.drow != 0),
        axis_(rows_ ? ShiftAxis{shift.area.first.row, kSheetRows, shift.drow, shift.area.first.col,
                                shift.area.last.col}
                    : ShiftAxis{shift.area.first.col, kSheetColumns, shift.dcol,
                                shift.area.first.row, shift.area.last.row}) {}

  bool single(CellRef& cell) const {
    if (!axis_.covers(cross(cell))) return true;
    std::optional<int> moved = axis_.line(line(cell));
    if (!moved) return false;
    line(cell) = *moved;
    return true;
  }

  bool block(CellRef& a, CellRef& b) const {
    if (!axis_.covers(cross(a)) || !axis_.covers(cross(b))) return single(a) && single(b);
    const bool aLow = line(a) <= line(b);
    int lo = std::min(line(a), line(b)), hi = std::max(line(a), line(b));
    if (!axis_.span(lo, hi)) return false;
    line(a) = aLow ? lo : hi;
    line(b) = aLow ? hi : lo;
    return true;
  }

 private:
  int& line(CellRef& cell) const { return rows_ ? cell.row : cell.col; }
  int line(const CellRef& cell) const { return rows_ ? cell.row : cell.col; }
  int cross(const CellRef& cell) const { return rows_ ? cell.col : cell.row; }

  bool rows_;
  ShiftAxis axis_;
};

}  // namespace

std::string relocateFormula(std::string_view text, int dcol, int drow, const CellArea& area,
                            Reporter& reporter) {
  return rewriteReferences(text, reporter, CopyRewrite{dcol, drow, area});
}

std::string shiftFormula(std::string_view text, const SheetShift& shift, Reporter& reporter) {
  return rewriteReferences(text, reporter, ShiftRewrite(shift));
}

}  // namespace celunova
