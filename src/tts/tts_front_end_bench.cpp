// SPDX-License-Identifier: GPL-3.0-or-later
// The engine up to MBROLA for one 20-word sentence: normalisation, prosody
// tokens and patterns, letter-to-sound and timing (goal: 50 µs or less).
#include <benchmark/benchmark.h>

#include "text/cp1252.h"
#include "tts/tts_front_end.h"

namespace {

using namespace celunova;
using namespace celunova::tts;

const std::string kSentence = utf8ToCp1252(
    "A planilha de orçamento foi salva no arquivo novo com 1234 linhas, e as fórmulas de março "
    "foram recalculadas sem erros agora.");

void BM_SentenceToPhoneText(benchmark::State& state) {
  TtsFrontEnd engine;
  if (!engine.load(LanguageFiles::named(CELUNOVA_BINARY_DIR "/share/celunova/irieltts")).ok) {
    state.SkipWithError("language files missing");
    return;
  }
  const SpeechFactors factors = SpeechFactors::fromSettings(0, 0);
  size_t lines = 0;
  for (auto _ : state) {
    const std::vector<std::string> text = engine.phoneText(kSentence, factors);
    lines = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["phone_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SentenceToPhoneText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
