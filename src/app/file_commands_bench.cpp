// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands' work at the sheet's full size with the engine's part: the
// recalculation after a load, and entry and recalculation during an import.
#include <benchmark/benchmark.h>

#include "files/bench_sheet.h"
#include "files/csv_export.h"
#include "files/csv_import.h"
#include "files/files_test_support.h"
#include "files/sheet_file.h"
#include "sheet/sheet_engine.h"

namespace celunova {
namespace {

using testing::TempFolder;
using testing::TestSheet;

// Each benchmark fills a throwaway sheet and writes it to a temporary folder before its timed
// loop, then reads that file back in every pass. The shared loops differ in the reader they call,
// and the BM_ functions only choose the format, the fill and whether a recalculation follows an
// import. Emptying the sheet between passes stays outside the measured time.
enum class Format : bool { Sheet, Csv };

// The path lies inside the caller's folder, so the caller keeps that TempFolder alive for as long
// as it reads the file.
std::string writeFullSheet(const TempFolder& folder, const std::string& name, Format format,
                           void (*fill)(Sheet&) = testing::fillFullSheet) {
  TestSheet t;
  fill(t.sheet);
  PosixFileSystem fs;
  const std::string path = folder.file(name);
  if (format == Format::Csv) {
    exportCsv(t.sheet, path, fs);
  } else {
    saveSheet(t.sheet, t.at, path, fs);
  }
  return path;
}

void loadAndRecalcAll(benchmark::State& state, const std::string& name) {
  PosixFileSystem fs;
  TestSheet t;
  for (auto _ : state) {
    // Clearing and recalculating bring every pass to the same empty start, and the pause keeps
    // that work out of the result.
    state.PauseTiming();
    t.sheet.clearAllCells();
    t.engine.recalcAll();
    state.ResumeTiming();
    // A load that stopped early would look fast, so it marks the run as failed. SkipWithError does
    // not leave the body: the recalculation below still runs once, then the loop ends.
    if (loadSheet(t.sheet, t.at, name, fs).status != LoadStatus::kOk) {
      state.SkipWithError("load failed");
    }
    t.engine.recalcAll();
  }
}

void BM_LoadSheetAndRecalcAll(benchmark::State& state) {
  TempFolder folder;
  loadAndRecalcAll(state, writeFullSheet(folder, "cheia.PLA", Format::Sheet));
}
BENCHMARK(BM_LoadSheetAndRecalcAll)->Unit(benchmark::kMillisecond);

// The sheet of formulas (a number in A, formulas in B..Z reading the row):
// the file read and every result computed.
void BM_LoadFormulaSheetAndRecalcAll(benchmark::State& state) {
  TempFolder folder;
  loadAndRecalcAll(
      state, writeFullSheet(folder, "formulas.PLA", Format::Sheet, testing::fillFormulaSheet));
  // A fixed figure shown beside the measured time for comparison; nothing here checks the time
  // against it.
  state.counters["goal_ms"] = 250;
}
BENCHMARK(BM_LoadFormulaSheetAndRecalcAll)->Unit(benchmark::kMillisecond);

enum class AfterImport : bool { Stop, Recalculate };

void importFullCsv(benchmark::State& state, AfterImport after) {
  TempFolder folder;
  const std::string name = writeFullSheet(folder, "cheia.csv", Format::Csv);
  PosixFileSystem fs;
  TestSheet t;
  for (auto _ : state) {
    state.PauseTiming();
    t.sheet.clearAllCells();
    t.engine.recalcAll();
    state.ResumeTiming();
    if (importCsv(t.sheet, t.engine, name, fs).status != ImportStatus::kOk) {
      state.SkipWithError("import failed");
    }
    // This call is the only difference between the two CSV benchmarks, so subtracting their times
    // gives the cost of the full recalculation.
    if (after == AfterImport::Recalculate) t.engine.recalcAll();
  }
}

void BM_ImportCsvWithEngineEntry(benchmark::State& state) {
  importFullCsv(state, AfterImport::Stop);
}
BENCHMARK(BM_ImportCsvWithEngineEntry)->Unit(benchmark::kMillisecond);

void BM_ImportCsvAndRecalcAll(benchmark::State& state) {
  importFullCsv(state, AfterImport::Recalculate);
}
BENCHMARK(BM_ImportCsvAndRecalcAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
