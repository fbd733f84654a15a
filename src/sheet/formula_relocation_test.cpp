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

}  // namespace
}  // namespace celunova
