// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculation at the sheet's full size: the whole sheet computed (as after
// a load or an import), and entries that compute what they reach. Figures
// with a goal print it beside them (goal_ms, goal_MB). Run on one core:
//   taskset -c 0 build/release/src/sheet/recalc_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "sheet/sheet.h"
#include "sheet/sheet_engine.h"

namespace celunova {
namespace {

class QuietEvents : public SheetEvents {
 public:
  void tone() override {}
  bool keyWaiting() override { return false; }
};

struct Bench {
  QuietEvents events;
  Sheet sheet{events};
  SheetEngine engine{sheet};

  void put(int col, int row, const std::string& text) {
    engine.enterCellText({col, row}, text, EntryRecalc::kNone);
  }
};

std::string ref(int col, int row) {
  return Sheet::cellName({col, row});
}

// Built by appending: GCC 12 warns falsely on chains of string operator+.
std::string formula(std::initializer_list<std::string> parts) {
  std::string text = "=";
  for (const std::string& part : parts)
    text += part;
  return text;
}

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void touchInput(Bench& b, int col, int row, int iteration) {
  b.sheet.cellAt({col, row})->value = iteration % 7;
}

// 50000 rows: a number in A, formulas in B..Z reading the same row.
std::unique_ptr<Bench> sameRowSheet() {
  auto b = std::make_unique<Bench>();
  for (int row = 1; row <= kSheetRows; ++row) {
    b->put(1, row, std::to_string(row));
    b->put(2, row, formula({ref(1, row), "*2+1"}));
    for (int col = 3; col <= kSheetColumns; ++col) {
      b->put(col, row, formula({ref(col - 1, row), "+", ref(1, row)}));
    }
  }
  b->engine.recalcAll();
  return b;
}

void BM_SameRowFormulas(benchmark::State& state) {
  auto b = sameRowSheet();
  int i = 0;
  for (auto _ : state) {
    touchInput(*b, 1, 1 + i % kSheetRows, i);
    ++i;
    b->engine.recalcAll(RecalcScope::kWhole);
  }
  state.counters["formulas"] = 50000.0 * 25;
  state.counters["ns_per_formula"] = benchmark::Counter(
      50000.0 * 25, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["goal_ms"] = 15;
  state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_SameRowFormulas)->Unit(benchmark::kMillisecond);

// A number typed into column A of the same sheet: the 25 formulas of its row
// are computed, nothing else.
void BM_SameRowNumberEntry(benchmark::State& state) {
  auto b = sameRowSheet();
  int i = 0;
  for (auto _ : state) {
    const int row = 1 + (i * 7919) % kSheetRows;
    b->engine.enterCellText({1, row}, std::to_string(i++ % 7), EntryRecalc::kAlways);
  }
}
BENCHMARK(BM_SameRowNumberEntry)->Unit(benchmark::kMicrosecond);

// A new formula typed into the same sheet: compiled, indexed, computed with
// the formulas that read it.
void BM_SameRowFormulaEntry(benchmark::State& state) {
  auto b = sameRowSheet();
  int i = 0;
  for (auto _ : state) {
    const int row = 1 + (i * 7919) % kSheetRows;
    b->engine.enterCellText({2, row}, formula({ref(1, row), "*", std::to_string(i++ % 5)}),
                            EntryRecalc::kAlways);
  }
}
BENCHMARK(BM_SameRowFormulaEntry)->Unit(benchmark::kMicrosecond);

// A1 = A2+1, A2 = A3+1, ... down to a number in A50000.
void BM_Chain(benchmark::State& state) {
  auto b = std::make_unique<Bench>();
  for (int row = 1; row < kSheetRows; ++row)
    b->put(1, row, formula({ref(1, row + 1), "+1"}));
  b->put(1, kSheetRows, "1");
  b->engine.recalcAll();
  int i = 0;
  for (auto _ : state) {
    touchInput(*b, 1, kSheetRows, i++);
    b->engine.recalcAll(RecalcScope::kWhole);
  }
}
BENCHMARK(BM_Chain)->Unit(benchmark::kMillisecond);

// 50000 rows of ten numbers and =@SOMA over them.
void BM_SumOfTen(benchmark::State& state) {
  auto b = std::make_unique<Bench>();
  for (int row = 1; row <= kSheetRows; ++row) {
    for (int col = 1; col <= 10; ++col)
      b->put(col, row, std::to_string(col + row));
    b->put(11, row, formula({"@SOMA(", ref(1, row), "..", ref(10, row), ")"}));
  }
  b->engine.recalcAll();
  int i = 0;
  for (auto _ : state) {
    touchInput(*b, 1, 1 + i % kSheetRows, i);
    ++i;
    b->engine.recalcAll(RecalcScope::kWhole);
  }
}
BENCHMARK(BM_SumOfTen)->Unit(benchmark::kMillisecond);

// A full sheet of numbers and no formula.
void BM_NoFormulas(benchmark::State& state) {
  auto b = std::make_unique<Bench>();
  for (int row = 1; row <= kSheetRows; ++row) {
    for (int col = 1; col <= kSheetColumns; ++col)
      b->put(col, row, std::to_string(row));
  }
  b->engine.recalcAll();
  int i = 0;
  for (auto _ : state) {
    touchInput(*b, 1 + i % kSheetColumns, 1 + i % kSheetRows, i);
    ++i;
    b->engine.recalcAll(RecalcScope::kWhole);
  }
}
BENCHMARK(BM_NoFormulas)->Unit(benchmark::kMicrosecond);

// A formula entered into the 1.25-million-formula sheet, then the whole
// sheet computed: the order is rebuilt. For information.
void BM_SameRowAfterFormulaEntry(benchmark::State& state) {
  auto b = sameRowSheet();
  int i = 0;
  for (auto _ : state) {
    b->put(2, 1 + i % kSheetRows,
           formula({ref(1, 1 + i % kSheetRows), "*", std::to_string(i % 5)}));
    ++i;
    b->engine.recalcAll(RecalcScope::kWhole);
  }
}
BENCHMARK(BM_SameRowAfterFormulaEntry)->Unit(benchmark::kMillisecond);

// The first recalculation after the sheet was filled (as after loading a
// file): every formula is compiled and the order built. For information.
void BM_SameRowFirstRecalc(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Bench>();
    for (int row = 1; row <= kSheetRows; ++row) {
      b->put(1, row, std::to_string(row));
      for (int col = 2; col <= kSheetColumns; ++col) {
        b->put(col, row, formula({ref(col - 1, row), "+", ref(1, row)}));
      }
    }
    state.ResumeTiming();
    b->engine.recalcAll();
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SameRowFirstRecalc)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
