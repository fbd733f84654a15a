// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/formula_relocation.h"

#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"

namespace celunova {
namespace {

struct RelocationCase {
  const char* text;
  int dcol, drow;
  CellArea area;
  const char* relocated;
  const char* events;
};

constexpr CellArea kWholeSheet{{1, 1}, {26, 50000}};

const RelocationCase kRelocationCases[] = {
    {"=A1+$B$2+C$3", 1, 2, kWholeSheet, "=B3+$B$2+D$3", ""},
    {"=A1", -1, 0, kWholeSheet, "=A1", ""},
    {"=Z50000+A1", 1, 1, kWholeSheet, "=Z50000+B2", ""},
    {"=B2", -5, -5, kWholeSheet, "=A1", ""},
    {"= A1 + B1", 0, 0, kWholeSheet, "=A1 +B1", ""},
    {"=a", 0, 1, kWholeSheet, "=A2", ""},
    {"=$a3*b$4", 2, 2, kWholeSheet, "=$A5*D$4", ""},
    {"=@SOMA(A1..A5) + \"B1\"", 0, 3, kWholeSheet, "=@SOMA(A4..A8) + \"B1\"", ""},
    // Only references inside the area move (rows from 5 down, as for an insert).
    {"=A4+A5+B9", 0, 1, {{1, 5}, {26, 50000}}, "=A4+A6+B10", ""},
    {"=A1+C1", 1, 0, {{2, 1}, {26, 50000}}, "=A1+D1", ""},
    // Texts that never passed the check still come out whole.
    {"=A0+B1", 1, 1, kWholeSheet, "=A0+B1", "PLCELINV 3"},
    {"=B1+$ +C1", 1, 1, kWholeSheet, "=C2+$ +C1", "PLCELINV 5"},
    {"=B1+\"abc", 1, 1, kWholeSheet, "=C2+\"abc", "PLERRCAD 8"},
    {"=1+#B1", 1, 1, kWholeSheet, "=1+#C2", ""},
    {"=A1 ", 1, 0, kWholeSheet, "=B1 ", ""},
    {"", 1, 1, kWholeSheet, "", ""},
};

TEST(FormulaRelocationTest, Cases) {
  for (const RelocationCase& c : kRelocationCases) {
    RecordedEvents events;
    Reporter reporter(events);
    EXPECT_EQ(relocateFormula(c.text, c.dcol, c.drow, c.area, reporter), c.relocated) << c.text;
    EXPECT_EQ(events.joined(), c.events) << c.text;
  }
}

struct ShiftCase {
  const char* text;
  SheetShift shift;
  const char* shifted;
};

// Row 3 or column C inserted or removed, and the cell C3 inserted into or
// removed from its column.
constexpr SheetShift kInsertRow3{{{1, 3}, {26, 50000}}, 0, 1};
constexpr SheetShift kRemoveRow3{{{1, 3}, {26, 50000}}, 0, -1};
constexpr SheetShift kInsertColC{{{3, 1}, {26, 50000}}, 1, 0};
constexpr SheetShift kRemoveColC{{{3, 1}, {26, 50000}}, -1, 0};
constexpr SheetShift kRemoveC3{{{3, 3}, {3, 50000}}, 0, -1};

const ShiftCase kShiftCases[] = {
    {"=A5+A3+A2", kRemoveRow3, "=A4+#REF!+A2"},
    {"=A5+A2", kInsertRow3, "=A6+A2"},
    // "$" fixes a reference against copying, not against the sheet moving.
    {"=$A$5+A$4+$B$2", kRemoveRow3, "=$A$4+A$3+$B$2"},
    {"=$A$5+$A$3", kInsertRow3, "=$A$6+$A$4"},
    {"=$D$1+$C1+$B$1", kInsertColC, "=$E$1+$D1+$B$1"},
    {"=$D$1+C$1+$B$1", kRemoveColC, "=$C$1+#REF!+$B$1"},
    // The last row or column is pushed off the sheet by an insert.
    {"=A50000+A49999", kInsertRow3, "=#REF!+A50000"},
    {"=Z1+Y1", kInsertColC, "=#REF!+Z1"},
    // A block keeps what is left of it; all of it gone is "#REF!".
    {"=@SOMA(A3..A6)", kRemoveRow3, "=@SOMA(A3..A5)"},
    {"=@SOMA(A1..A3)", kRemoveRow3, "=@SOMA(A1..A2)"},
    {"=@SOMA(A6..A2)", kRemoveRow3, "=@SOMA(A5..A2)"},
    {"=@SOMA(B3..$D$3)+1", kRemoveRow3, "=@SOMA(#REF!)+1"},
    {"=@SOMA(A1..A3)", kInsertRow3, "=@SOMA(A1..A4)"},
    {"=@SOMA(A3..A50000)", kInsertRow3, "=@SOMA(A4..A50000)"},
    {"=@SOMA(C1..C9)", kRemoveColC, "=@SOMA(#REF!)"},
    {"=@SOMA(A1..E1)", kRemoveColC, "=@SOMA(A1..D1)"},
    // Within one column, other columns stay.
    {"=C3+D3+C4", kRemoveC3, "=#REF!+D3+C3"},
    // A removed reference stays removed; a text that does not read is kept.
    {"=#REF!+A4", kRemoveRow3, "=#REF!+A3"},
    {"=A4+A0+A4", kRemoveRow3, "=A3+A0+A4"},
};

TEST(FormulaRelocationTest, SheetShifts) {
  for (const ShiftCase& c : kShiftCases) {
    RecordedEvents events;
    Reporter reporter(events);
    EXPECT_EQ(shiftFormula(c.text, c.shift, reporter), c.shifted) << c.text;
  }
}

}  // namespace
}  // namespace celunova
