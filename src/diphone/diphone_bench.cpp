// SPDX-License-Identifier: GPL-3.0-or-later
// How long the built-in voice takes from a sentence to its first wave image
// (the moment sound can start), with the database generated at build time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "diphone/diphone_synth.h"

namespace celunova {
namespace {

using Clock = std::chrono::steady_clock;

// Twenty words, long enough to fill more than one image.
constexpr const char* kSentence =
    "A planilha calcula automaticamente os valores das c\xE9lulas marcadas e o programa fala "
    "cada resultado em voz alta para quem trabalha sem olhar a tela do computador";

class FirstImage : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t> image, ImagePart) override {
    if (!seen) first = Clock::now();
    seen = true;
    bytes += image.size();
  }
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
  Clock::time_point first;
  bool seen = false;
  size_t bytes = 0;
};

bool openBuiltVoice(DiphoneSynth& synth, benchmark::State& state) {
  const std::string folder = CELUNOVA_BINARY_DIR "/share/celunova/difones";
  if (synth.openFolders(folder, folder) == 0) return true;
  state.SkipWithError("no diphone database in the build tree");
  return false;
}

void BM_SentenceToFirstImage(benchmark::State& state) {
  FirstImage output;
  DiphoneSynth synth(output);
  if (!openBuiltVoice(synth, state)) return;
  for (auto _ : state) {
    output.seen = false;
    const auto start = Clock::now();
    synth.diphoneSpeak(synth.textToDiphonePhonetics(kSentence));
    state.SetIterationTime(std::chrono::duration<double>(output.first - start).count());
  }
  state.counters["bytes"] =
      static_cast<double>(output.bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SentenceToFirstImage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SentenceToPhonetics(benchmark::State& state) {
  FirstImage output;
  DiphoneSynth synth(output);
  if (!openBuiltVoice(synth, state)) return;
  for (auto _ : state)
    benchmark::DoNotOptimize(synth.textToDiphonePhonetics(kSentence));
}
BENCHMARK(BM_SentenceToPhonetics)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
