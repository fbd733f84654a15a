// SPDX-License-Identifier: GPL-3.0-or-later
// CSV import and the two exports at the sheet's full size. The import enters
// every field through the engine, so it measures the import with the
// classification and the check of each formula.
#include <benchmark/benchmark.h>

#include "files/bench_sheet.h"
#include "files/csv_export.h"
#include "files/csv_import.h"
#include "files/files_test_support.h"
#include "files/text_export.h"

namespace celunova {
namespace {

using testing::TempFolder;
using testing::TestSheet;

void BM_ImportCsv(benchmark::State& state) {
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file("cheia.csv");
  {
    TestSheet t;
    testing::fillFullSheet(t.sheet);
    exportCsv(t.sheet, name, fs);
  }
  TestSheet t;
  for (auto _ : state) {
    state.PauseTiming();
    t.sheet.clearAllCells();
    state.ResumeTiming();
    if (importCsv(t.sheet, t.engine, name, fs).status != ImportStatus::kOk) {
      state.SkipWithError("import failed");
    }
  }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
  TestSheet t;
  testing::fillFullSheet(t.sheet);
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file("cheia.csv");
  for (auto _ : state) {
    if (exportCsv(t.sheet, name, fs).status != ExportStatus::kOk) state.SkipWithError("failed");
  }
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// The display text here is the cell's text right-aligned in 10 characters,
// about what the display gives for a number.
void BM_ExportTxt(benchmark::State& state) {
  TestSheet t;
  testing::fillFullSheet(t.sheet);
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file("cheia.txt");
  const CellDisplayText shown = [&](CellPlace place) {
    const std::string& text = t.sheet.cellAt(place)->text;
    return text.size() >= 10 ? text : std::string(10 - text.size(), ' ') + text;
  };
  for (auto _ : state) {
    if (exportTxt(t.sheet, name, shown, fs).status != ExportStatus::kOk) {
      state.SkipWithError("failed");
    }
  }
}
BENCHMARK(BM_ExportTxt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
