// SPDX-License-Identifier: GPL-3.0-or-later
// Program time of the sheet's most frequent keys on a full-size sheet: a
// cursor move up to the moment its cell is handed to the speech layer, and
// entries of a number and of a formula up to their "Ok", beside the bare
// recalculation of the whole sheet. Figures with a goal print it (goal_ms). Sound goes to a
// recording audio device in virtual time, so what is measured is the program's own work up to the
// moment the sound is queued. Run on one core:
//   taskset -c 0 build/release/src/app/key_response_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/test_console_backend.h"
#include "console/transcript.h"
#include "settings/settings.h"
#include "sound/midi.h"
#include "sound/midi_out.h"
#include "speech/speech.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

namespace fs = std::filesystem;

// No MIDI output: the benchmarks play no melody.
class NoMidiOut final : public MidiOut {
 public:
  bool open(int) override { return false; }
  void close() override {}
  void send(uint32_t) override {}
  void advance(int) override {}
};

// The program over a test console; rows 1..49999 as in the engine's benchmark
// (a number in A, formulas in B..Z reading the same row), row 50000 left free.
struct Program {
  Program() {
    fs::create_directories(folder);
    // The built sound set, so that moves queue real recordings of number words.
    const std::string sounds = testing::soundSetForTests();
    std::ofstream(folder / "Audira.ini")
        << "[CELUNOVA]\nDIRCELUNOVA=" << sounds << "/celunova\n[TRADUTOR]\nDIRLETRAS=" << sounds
        << "/letras\n";
    app.startUp({});
    for (int row = 1; row < kSheetRows; ++row) {
      put(1, row, std::to_string(row));
      const std::string a = Sheet::cellName({1, row});
      put(2, row, "=" + a + "*2+1");
      for (int col = 3; col <= kSheetColumns; ++col)
        put(col, row, "=" + Sheet::cellName({col - 1, row}) + "+" + a);
    }
    app.engine().recalcAll();
  }
  ~Program() { fs::remove_all(folder); }

  void put(int col, int row, const std::string& text) {
    app.engine().enterCellText({col, row}, text, EntryRecalc::kNone);
  }
  // Types bytes at once and lets the key loop handle them as the user's keys.
  // A move is pressed alone: a key typed ahead would cut its speech short.
  void press(const std::string& bytes) {
    backend.pending = bytes;
    while (console.keyPressed())
      app.keyLoop().handleKey(console.readKey());
  }

  fs::path folder = fs::temp_directory_path() / ("celunova-bench-" + std::to_string(::getpid()));
  Settings settings{{(folder / "Audira.ini").string(), "", "/p", "/s"}};
  TestConsoleBackend backend;
  VirtualClock clock;
  Transcript transcript;
  Console console{settings, backend, clock, transcript};
  testing::SpeechKit kit{console, transcript};
  Speech speech{settings, console, transcript, kit.services()};
  NoMidiOut midiOut;
  Midi midi{console, midiOut, transcript};
  App app{settings, console, speech, midi};
};

Program& program() {
  static auto* p = new Program;
  return *p;
}

const std::string kDown{'\0', 80};
const std::string kUp{'\0', 72};
const std::string kPageDown{'\0', 81};
const std::string kPageUp{'\0', 73};
const std::string kRight{'\0', 77};
const std::string kLeft{'\0', 75};

// Down then Up inside the window: two moves, each redrawing two rows and speaking.
void BM_CursorMoveSpeaks(benchmark::State& state) {
  Program& p = program();
  p.press(kUp);
  p.kit.device.blocks.clear();
  size_t queued = 0;
  for (auto _ : state) {
    p.press(kDown);
    p.press(kUp);
    // The recording device keeps every block; it must not grow for the whole run.
    state.PauseTiming();
    queued += p.kit.device.blocks.size();
    p.kit.device.blocks.clear();
    state.ResumeTiming();
  }
  if (queued == 0) state.SkipWithError("no sound was queued");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CursorMoveSpeaks)->Unit(benchmark::kMicrosecond);

// PgDn then PgUp: the whole window of twenty rows is drawn for each move.
void BM_PageMoveSpeaks(benchmark::State& state) {
  Program& p = program();
  for (auto _ : state) {
    p.press(kPageDown);
    p.press(kPageUp);
    state.PauseTiming();
    p.kit.device.blocks.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PageMoveSpeaks)->Unit(benchmark::kMicrosecond);

// The engine alone: one input changed, the whole sheet recalculated.
void BM_RecalcAll(benchmark::State& state) {
  Program& p = program();
  int i = 0;
  for (auto _ : state) {
    p.app.sheet().cellAt({1, 1})->value = ++i % 7;
    p.app.engine().recalcAll(RecalcScope::kWhole);
  }
  state.counters["goal_ms"] = 15;
}
BENCHMARK(BM_RecalcAll)->Unit(benchmark::kMillisecond);

// Enter on A1, a new number typed over it, Enter: stored, the formulas that
// read it computed, redrawn, "Ok" queued.
void BM_EntryAnswersOk(benchmark::State& state) {
  Program& p = program();
  int i = 0;
  for (auto _ : state)
    p.press("\r" + std::to_string(++i % 7 + 1) + "\r");
  state.counters["goal_ms"] = 1;
}
BENCHMARK(BM_EntryAnswersOk)->Unit(benchmark::kMillisecond);

// Enter on B1, a new formula typed over it, Enter: checked, compiled, indexed,
// computed with its readers, its result said, "Ok" queued.
void BM_FormulaEntryAnswersOk(benchmark::State& state) {
  Program& p = program();
  p.press(kRight);
  int i = 0;
  for (auto _ : state)
    p.press("\r=A1*" + std::to_string(++i % 7 + 2) + "\r");
  p.press(kLeft);
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_FormulaEntryAnswersOk)->Unit(benchmark::kMillisecond);

// The pass that tells whether the full sheet still holds what was saved:
// made only when the sheet's stamp moved, and before each recovery copy.
void BM_UnsavedCheck(benchmark::State& state) {
  Program& p = program();
  UnsavedChanges changes(p.app.sheet());
  int i = 0;
  for (auto _ : state) {
    p.app.sheet().cellAt({1, 1})->value = ++i % 7;
    benchmark::DoNotOptimize(changes.unsaved());
  }
}
BENCHMARK(BM_UnsavedCheck)->Unit(benchmark::kMillisecond);

// A recovery copy of the full sheet after a change: the check, the bytes,
// the flush to the disk and the rename. Copies come at most once every
// twenty times this long.
void BM_RecoveryCopy(benchmark::State& state) {
  Program& p = program();
  int i = 0;
  for (auto _ : state) {
    p.app.sheet().cellAt({1, 1})->value = ++i % 7;
    p.app.recovery().writeNow();
  }
  if (!fs::exists(p.app.recovery().copyPath())) state.SkipWithError("no copy was written");
}
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
