// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/brlapi_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/brltty_test_support.h"

namespace celunova {
namespace {

using testing::EnvScope;
using testing::PrivateBrltty;

// Runs BrlapiLine against a real brltty with a virtual display and compares what the display
// shows: the text, the part of the row around the cursor and the cells with dots 7 and 8. Texts
// are padded to a console row of 80 columns before they are shown. The environment has to name the
// server before the first showLine, because that is when the line connects.
std::string row(const std::string& text) {
  std::string r = text;
  r.resize(80, ' ');
  return r;
}

// An empty piece between two bars is kept, so an index here is the display cell: "1||78" gives
// three cells, the last at index 2.
std::vector<std::string> cellsOf(const std::string& dots) {
  std::vector<std::string> cells;
  std::stringstream in(dots);
  for (std::string cell; std::getline(in, cell, '|');)
    cells.push_back(cell);
  return cells;
}

// The cells that carry dots 7 and 8.
std::vector<int> underlined(const PrivateBrltty::Shown& shown) {
  std::vector<int> at;
  const std::vector<std::string> cells = cellsOf(shown.dots);
  for (size_t i = 0; i < cells.size(); ++i) {
    // Dots are written in rising order, so 7 and 8 stand side by side, as in "13478".
    if (cells[i].find("78") != std::string::npos) at.push_back(static_cast<int>(i));
  }
  return at;
}

class BrlapiLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!brltty_.running()) GTEST_SKIP() << "brltty with its virtual display does not start";
  }
  // Must be declared before env_, whose initializer asks it for the host. Its 40 cells hold half a
  // row, so the cursor decides which half is seen.
  PrivateBrltty brltty_{40};
  EnvScope env_{{"BRLAPI_HOST", brltty_.host()}, {"BRLAPI_AUTH", std::string("none")}};
};

TEST_F(BrlapiLineTest, RowsReachTheDisplayWithAccentsAndTheCursor) {
  BrlapiLine line(50);
  // Each column holds its tens digit, so the text tells which columns are shown: with the cursor
  // at 45 the display starts at column 40, reads 4444444444555555 and marks cell 45 - 40 = 5.
  std::string tens;
  for (int c = 0; c < 80; ++c)
    tens += static_cast<char>('0' + c / 10);
  struct Case {
    std::string row;
    int cursor;
    std::string shown;  // UTF-8, the display's first cells
    std::vector<int> cursorCells;
  } cases[] = {
      {row("Ol\xE1, a\xE7\xE3o em R$ 5"), 2, "Olá, ação em R$ 5", {2}},
      {tens, 45, "4444444444555555", {5}},  // the cursor's half of the row
      {tens, 41, "4444444444555555", {1}},
      {row("Editando"), -1, "Editando    ", {}},  // another row: no cursor
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(line.showLine(c.row, c.cursor)) << c.shown;
    // The display may still report an older state, so this waits until text and cursor both match;
    // after the deadline the last state goes to the checks below.
    const PrivateBrltty::Shown shown = brltty_.waitFor([&](const PrivateBrltty::Shown& s) {
      return s.visual.rfind(c.shown, 0) == 0 && underlined(s) == c.cursorCells;
    });
    EXPECT_EQ(shown.visual.substr(0, c.shown.size()), c.shown);
    EXPECT_EQ(underlined(shown), c.cursorCells) << c.shown;
    EXPECT_EQ(cellsOf(shown.dots).size(), 40u);
  }
}

TEST_F(BrlapiLineTest, BrlttyGoingAwayCostsNothingAndComingBackShowsTheRow) {
  BrlapiLine line(50);
  ASSERT_TRUE(line.showLine(row("primeira"), 0));
  brltty_.waitForVisual("primeira");
  brltty_.stop();
  // Its socket closed: the next row and the keys' poll find out, silently.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(line.showLine(row("segunda"), 0));
    line.poll();
  }
  EXPECT_FALSE(line.connected());
  brltty_.start();
  ASSERT_TRUE(brltty_.running());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // showLine is not called after the restart: poll alone has to reconnect, at most one attempt
  // every 50 ms, and send the row kept from the loop above.
  while (!line.connected() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    line.poll();
  }
  EXPECT_TRUE(line.connected());
  EXPECT_EQ(brltty_.waitForVisual("segunda").visual.substr(0, 7), "segunda");
}

TEST(BrlapiLine, WithoutBrlttyNothingIsShown) {
  // 999 is the highest number the probe accepts, so the host is well formed and the failure comes
  // from the connection.
  EnvScope env{{"BRLAPI_HOST", std::string(":999")}, {"BRLAPI_AUTH", std::string("none")}};
  // With a retry time of 0 every attempt is due, so showLine and poll both really try to connect.
  BrlapiLine line(0);
  EXPECT_FALSE(line.showLine(row("nada"), 0));
  line.poll();
  EXPECT_FALSE(line.connected());
}

}  // namespace
}  // namespace celunova
