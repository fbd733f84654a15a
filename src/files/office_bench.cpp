// SPDX-License-Identifier: GPL-3.0-or-later
// XLSX and ODS at the sheet's full size (26 x 50000 cells, every second one a
// formula): export (our cells to a file on disk, formulas translated), and
// import (file to our cells through the engine's entry, formulas translated
// and checked), with and without the recalculation that follows.
#include <benchmark/benchmark.h>

#include "disk/posix_file_system.h"
#include "files/bench_sheet.h"
#include "files/files_test_support.h"
#include "files/office_exchange.h"

namespace celunova {
namespace {

using testing::TempFolder;
using testing::TestSheet;

// Times exportOffice on the one hand, and readOfficeFile followed by fillSheet on the other, with
// real files in a temporary folder. exportFull and importFull hold the timed loops; the BM_
// functions only choose the format and whether recalcAll counts. Preparation happens before the
// loop or with the clock paused, and a pass that loses work is reported as an error instead of a
// good time.
const char* fileName(OfficeFormat format) {
  return format == OfficeFormat::kXlsx ? "cheia.xlsx" : "cheia.ods";
}

void exportFull(benchmark::State& state, OfficeFormat format) {
  TestSheet t;
  testing::fillFullSheet(t.sheet);
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file(fileName(format));
  // Each pass writes to the same name, so from the second one on an existing file is replaced.
  for (auto _ : state) {
    if (exportOffice(t.sheet, name, format, fs).status != ExportStatus::kOk) {
      state.SkipWithError("export failed");
    }
  }
}

void importFull(benchmark::State& state, OfficeFormat format, bool recalc) {
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file(fileName(format));
  {
    // The source sheet lives only in this block, so it is gone before the import is timed.
    TestSheet full;
    testing::fillFullSheet(full.sheet);
    exportOffice(full.sheet, name, format, fs);
  }
  TestSheet t;
  for (auto _ : state) {
    // fillSheet expects an emptied sheet, so the previous pass's cells are cleared off the clock.
    state.PauseTiming();
    t.sheet.clearAllCells();
    t.engine.recalcAll();
    state.ResumeTiming();
    const OfficeImport read = readOfficeFile(name, format, fs);
    if (read.status != OfficeImportStatus::kOk) state.SkipWithError("read failed");
    const OfficeFill fill = fillSheet(t.sheet, t.engine, read.values);
    // All 26 x 50000 = 1300000 cells must arrive, and none of the formulas as a mere value, or the
    // time would stand for less work.
    if (fill.cells != kSheetColumns * kSheetRows || fill.formulasAsValues != 0) {
      state.SkipWithError("cells missing");
    }
    if (recalc) t.engine.recalcAll();
  }
}

void BM_ExportXlsx(benchmark::State& state) {
  exportFull(state, OfficeFormat::kXlsx);
}
void BM_ExportOds(benchmark::State& state) {
  exportFull(state, OfficeFormat::kOds);
}
void BM_ImportXlsx(benchmark::State& state) {
  importFull(state, OfficeFormat::kXlsx, false);
}
void BM_ImportOds(benchmark::State& state) {
  importFull(state, OfficeFormat::kOds, false);
}
void BM_ImportXlsxAndRecalcAll(benchmark::State& state) {
  importFull(state, OfficeFormat::kXlsx, true);
}
void BM_ImportOdsAndRecalcAll(benchmark::State& state) {
  importFull(state, OfficeFormat::kOds, true);
}
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportXlsxAndRecalcAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOdsAndRecalcAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
