// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself opening the full sheet of formulas (a number in A,
// formulas in B..Z): started with the file on its command line, the script
// console and no keys, it reads the file, computes every result, draws and
// ends. Timed from start to end; its peak resident size is read when it
// ends (peak_MB beside goal_MB). Run on one core after a Release build:
//   taskset -c 0 build/release/src/app/open_sheet_bench
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "files/bench_sheet.h"
#include "files/files_test_support.h"
#include "files/sheet_file.h"

extern char** environ;

namespace celunova {
namespace {

using testing::TempFolder;

std::string writeFormulaSheet(const TempFolder& folder) {
  testing::TestSheet t;
  testing::fillFormulaSheet(t.sheet);
  PosixFileSystem fs;
  const std::string path = folder.file("FORMULAS.PLA");
  saveSheet(t.sheet, t.at, path, fs);
  return path;
}

// The program's peak resident size in kB, or -1 when it could not be run or
// did not end within two minutes.
long runProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void BM_ProgramOpensFormulaSheet(benchmark::State& state) {
  TempFolder folder;
  const std::string sheet = writeFormulaSheet(folder);
  const std::string keys = folder.file("keys");
  const std::string settings = folder.file("Audira.ini");
  testing::writeBytes(keys, "");
  testing::writeBytes(settings, "");
  long peak = 0;
  for (auto _ : state) {
    peak = runProgram({CELUNOVA_BINARY_DIR "/celunova", "--console", "script", "--keys", keys,
                       "--settings", settings, "--now", "2026-03-01T10:30:00", sheet});
    if (peak < 0) state.SkipWithError("the program did not run to its end");
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  state.counters["goal_MB"] = 150;
}
BENCHMARK(BM_ProgramOpensFormulaSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
