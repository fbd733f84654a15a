// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading the sheet at its full size.
#include <benchmark/benchmark.h>

#include "files/bench_sheet.h"
#include "files/files_test_support.h"
#include "files/sheet_file.h"
#include "files/sheet_file_writer.h"

namespace celunova {
namespace {

using testing::TempFolder;
using testing::TestSheet;

// Times three jobs on a full sheet: making the text alone, saving it, and loading it, so that the
// cost of the disk can be told from that of the text. Filling the sheet stands outside the timed
// loops.
void BM_SheetFileText(benchmark::State& state) {
  TestSheet t;
  testing::fillFullSheet(t.sheet);
  for (auto _ : state)
    benchmark::DoNotOptimize(sheetFileText(t.sheet, t.at));
}
BENCHMARK(BM_SheetFileText)->Unit(benchmark::kMillisecond);

// Includes writing the file, flushing it to the disk and the rename.
void BM_SaveSheet(benchmark::State& state) {
  TestSheet t;
  testing::fillFullSheet(t.sheet);
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file("cheia.PLA");
  // The name stays the same, so from the second round on each save replaces an existing file.
  for (auto _ : state) {
    if (saveSheet(t.sheet, t.at, name, fs).status != SaveStatus::kOk)
      state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveSheet)->Unit(benchmark::kMillisecond);

void BM_LoadSheet(benchmark::State& state) {
  TempFolder folder;
  PosixFileSystem fs;
  const std::string name = folder.file("cheia.PLA");
  {
    // This sheet is gone before the timing starts; loading fills another.
    TestSheet t;
    testing::fillFullSheet(t.sheet);
    saveSheet(t.sheet, t.at, name, fs);
  }
  TestSheet t;
  for (auto _ : state) {
    // loadSheet() does not clear the sheet, so that is done here, off the clock.
    state.PauseTiming();
    t.sheet.clearAllCells();
    state.ResumeTiming();
    if (loadSheet(t.sheet, t.at, name, fs).status != LoadStatus::kOk)
      state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
