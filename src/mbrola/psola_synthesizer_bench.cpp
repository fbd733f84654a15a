// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of our MBROLA-compatible synthesizer with the br4 voice built into the
// build tree, on the longest utterance of the quality table (26 words, the
// front end's phone text of a sentence of the program's):
//   FirstSamples: the engine's way, a line written and then read until none
//     are ready, from the first line to the first samples;
//   FirstSamplesAfterWholeText: every line written first, then one read;
//   WholeUtterance: written, flushed and read to the end; "realtime" is
//     seconds of speech made per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "mbrola/phone_line.h"
#include "mbrola/psola_synthesizer.h"

namespace celunova {
namespace {

using Clock = std::chrono::steady_clock;

struct Utterance {
  std::vector<std::string> lines;
  double ms = 0;
};

Utterance longestUtterance() {
  std::ifstream in(CELUNOVA_SOURCE_DIR "/tools/mbrola/quality_sentences.pho");
  Utterance best, current;
  for (std::string line; std::getline(in, line);) {
    const PhoneLine parsed = readPhoneLine(line);
    if (parsed.kind == PhoneLineKind::kPhone) {
      current.lines.push_back(line);
      current.ms += parsed.phone.ms;
    }
    if (parsed.kind != PhoneLineKind::kFlush) continue;
    if (current.lines.size() > best.lines.size()) best = current;
    current = {};
  }
  return best;
}

bool openBuiltVoice(PsolaSynthesizer& synth, const Utterance& text, benchmark::State& state) {
  if (text.lines.empty()) {
    state.SkipWithError("no phone text");
    return false;
  }
  if (synth.open(CELUNOVA_BINARY_DIR "/share/celunova/mbrola/br4")) return true;
  state.SkipWithError(synth.lastErrorText().c_str());
  return false;
}

void BM_FirstSamples(benchmark::State& state) {
  const Utterance text = longestUtterance();
  PsolaSynthesizer synth;
  if (!openBuiltVoice(synth, text, state)) return;
  std::vector<int16_t> buffer(64000);
  size_t lines = 0;
  for (auto _ : state) {
    synth.reset();
    const auto start = Clock::now();
    size_t i = 0;
    while (i < text.lines.size()) {
      synth.write(text.lines[i++]);
      if (synth.read(buffer) > 0) break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    lines += i;
  }
  state.counters["lines_before"] =
      static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FirstSamplesAfterWholeText(benchmark::State& state) {
  const Utterance text = longestUtterance();
  PsolaSynthesizer synth;
  if (!openBuiltVoice(synth, text, state)) return;
  std::vector<int16_t> buffer(64000);
  for (auto _ : state) {
    synth.reset();
    const auto start = Clock::now();
    for (const std::string& line : text.lines)
      synth.write(line);
    synth.flush();
    benchmark::DoNotOptimize(synth.read(buffer));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_FirstSamplesAfterWholeText)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WholeUtterance(benchmark::State& state) {
  const Utterance text = longestUtterance();
  PsolaSynthesizer synth;
  if (!openBuiltVoice(synth, text, state)) return;
  std::vector<int16_t> buffer(64000);
  long samples = 0;
  long reads = 0;
  for (auto _ : state) {
    synth.reset();
    for (const std::string& line : text.lines)
      synth.write(line);
    synth.flush();
    for (long n; (n = synth.read(buffer)) > 0; ++reads)
      samples += n;
  }
  const double seconds = static_cast<double>(samples) / synth.sampleRate();
  state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
  state.counters["speech_ms"] = text.ms;
  state.counters["reads"] = static_cast<double>(reads) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeUtterance)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
