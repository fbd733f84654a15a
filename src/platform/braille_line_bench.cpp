// SPDX-License-Identifier: GPL-3.0-or-later
// A cursor move on the braille display through a real brltty (its virtual
// display of 80 cells): the console's gotoXY alone, which hands the row to
// BrlAPI, and the whole way until brltty's display shows the cursor in its
// new cell. brltty refreshes its display on its own clock, which the second
// figure includes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/test_console_backend.h"
#include "platform/brlapi_line.h"
#include "platform/brltty_test_support.h"
#include "settings/settings.h"

namespace celunova {
namespace {

using Steady = std::chrono::steady_clock;
using testing::EnvScope;
using testing::PrivateBrltty;

// The display cell (0-based) that carries dots 7 and 8, or -1.
int cursorCell(const PrivateBrltty::Shown& shown) {
  std::stringstream in(shown.dots);
  int cell = 0;
  for (std::string dots; std::getline(in, dots, '|'); ++cell) {
    if (dots.find("78") != std::string::npos) return cell;
  }
  return -1;
}

struct Rig {
  PrivateBrltty brltty{80};
  EnvScope env{{"BRLAPI_HOST", brltty.host()}, {"BRLAPI_AUTH", std::string("none")}};
  Settings settings{{"/nonexistent/Audira.ini", "", "/nonexistent", "/nonexistent"}};
  TestConsoleBackend backend;
  VirtualClock clock;
  Transcript transcript;
  Console console{settings, backend, clock, transcript};
  BrlapiLine line{50};

  bool ready() {
    console.setBrailleLine(&line);
    console.gotoXY(1, 5);
    console.writeText("Total de vendas");
    return brltty.running() && line.connected();
  }
};

void BM_CursorMoveHandsTheRowToBrltty(benchmark::State& state) {
  Rig rig;
  if (!rig.ready()) {
    state.SkipWithError("brltty with its virtual display does not start");
    return;
  }
  int col = 1;
  for (auto _ : state) {
    col = col % 20 + 1;
    rig.console.gotoXY(col, 5);
    rig.console.keyPressed();  // where the row waits when brltty is behind
  }
}
BENCHMARK(BM_CursorMoveHandsTheRowToBrltty)->Unit(benchmark::kMicrosecond);

void BM_CursorMoveReachesTheDisplay(benchmark::State& state) {
  Rig rig;
  if (!rig.ready()) {
    state.SkipWithError("brltty with its virtual display does not start");
    return;
  }
  int col = 1;
  for (auto _ : state) {
    col = col % 20 + 1;
    const Steady::time_point start = Steady::now();
    rig.console.gotoXY(col, 5);
    const PrivateBrltty::Shown shown =
        rig.brltty.waitFor([&](const PrivateBrltty::Shown& s) { return cursorCell(s) == col - 1; });
    state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
    if (cursorCell(shown) != col - 1) {
      state.SkipWithError("the display did not show the cursor");
      return;
    }
  }
}
BENCHMARK(BM_CursorMoveReachesTheDisplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
