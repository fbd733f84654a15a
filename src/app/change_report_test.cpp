// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/change_report.h"

#include <gtest/gtest.h>

#include "sheet/sheet.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Checks the order, the cap and the wording of changeTexts on one fixed set of seven changes seen
// from different origins. Small helpers build cells, results and changes from short literals, and
// joined turns the cp1252 texts into one UTF-8 line that can be compared with the literals here.
// Cell names take a single capital letter: "C10" gives column 3, row 10.
CellPlace at(std::string_view name) {
  return {name[0] - 'A' + 1, std::stoi(std::string(name.substr(1)))};
}

CellResult number(double value) {
  return {kResultNumber, value, ""};
}

CellResult text(const char* s) {
  return {kResultText, 0, s};
}

ValueChange change(const char* name, CellResult before, CellResult after) {
  return {at(name), std::move(before), std::move(after)};
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts)
    all += (all.empty() ? "" : " | ") + cp1252ToUtf8(t);
  return all;
}

TEST(ChangeTexts, NearestFirstThenCapped) {
  // Given out of order on purpose of the test: F20 lies 4 + 15 = 19 from B5 and Z9 24 + 4 = 28, so
  // these two fall to the count when five are said.
  const std::vector<ValueChange> changes = {
      change("C10", number(200), number(246)), change("B6", number(1), number(2)),
      change("A1", number(0), number(0.5)),    change("D5", text("baixo"), text("alto")),
      change("B4", number(3), number(4)),      change("F20", text(""), text("ok")),
      change("Z9", number(7), number(8)),
  };
  struct Case {
    CellPlace origin;
    size_t most;
    const char* texts;
  } const cases[] = {
      // Distances from B5: B4 and B6 1 (B4 first, reading order), D5 2, A1 5, C10 6.
      {at("B5"), 5,
       "B4 passou de 3 para 4 | B6 passou de 1 para 2 | D5 passou de baixo para alto | "
       "A1 passou de 0 para 0,5 | C10 passou de 200 para 246 | e mais 2 células"},
      {at("B5"), 6,
       "B4 passou de 3 para 4 | B6 passou de 1 para 2 | D5 passou de baixo para alto | "
       "A1 passou de 0 para 0,5 | C10 passou de 200 para 246 | F20 passou de vazio para ok | "
       "e mais 1 célula"},
      // The entered cell itself is not one of the others.
      {at("C10"), 1, "B6 passou de 1 para 2 | e mais 5 células"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(joined(changeTexts(changes, c.origin, c.most)), c.texts) << c.most;
}

// No changes at all and a change only in the entered cell must both give no text, not even a
// count.
TEST(ChangeTexts, NothingChanged) {
  EXPECT_EQ(joined(changeTexts({}, at("A1"))), "");
  EXPECT_EQ(joined(changeTexts({change("A1", number(1), number(2))}, at("A1"))), "");
}

}  // namespace
}  // namespace celunova
