// SPDX-License-Identifier: GPL-3.0-or-later
// The system voices' answer to a key, through the real speech path: for
// espeak-ng and the Iriel engine, from the key in the queue to the first
// sample handed to the audio device; for speech-dispatcher (a private server
// with its espeak-ng module), from the key to the server's BEGIN event for
// the text. For the Iriel engine with our own voice also the whole synthesis
// of a 20-word sentence against the length of its speech, on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "mbrola/psola_synthesizer.h"
#include "platform/espeak_voice.h"
#include "platform/mbrola_process.h"
#include "platform/player_voice_samples.h"
#include "platform/speechd_voice.h"
#include "platform/ssip_test_support.h"
#include "speech/speech_test_support.h"
#include "text/cp1252.h"
#include "tts/iriel_voice.h"

namespace celunova {
namespace {

using Steady = std::chrono::steady_clock;

const char* const kTexts[] = {"Ok", "cento e vinte e tr\xEAs",
                              "Total das vendas de mar\xE7o na filial de Campinas, em reais"};
// Twenty words, as the engine's front end is measured with.
const std::string kTwentyWords = utf8ToCp1252(
    "A planilha de orçamento foi salva no arquivo novo com 1234 linhas, e as fórmulas de março "
    "foram recalculadas sem erros agora.");

// Notes when the first bytes arrive; plays in no time.
class FirstSampleDevice final : public AudioDevice {
 public:
  Steady::time_point first{};
  bool seen = false;
  size_t bytes = 0;
  WaveFormat format;
  std::vector<std::string> deviceNames() override { return {}; }
  int open(const WaveFormat& f, int) override {
    format = f;
    return 0;
  }
  void close() override {}
  bool queue(std::span<const uint8_t> block) override {
    if (!seen) first = Steady::now();
    seen = true;
    bytes += block.size();
    return true;
  }
  size_t queuedBytes() override { return 0; }
  void clear() override {}
};

struct Rig {
  explicit Rig(int family) {
    speech.settings.writeSetting("TRADUTOR", "SAPI", "Sim");
    speech.settings.writeSetting("SERVFALA", "TIPOSAPI", std::to_string(family));
    speech.speech.synth().registerFamily(kSapi4Family, espeak);
    speech.speech.synth().registerFamily(kSapi5Family, speechd);
    speech.speech.synth().registerFamily(kIrielFamily, iriel);
    speech.speech.initSpeech(0, "");
  }
  FirstSampleDevice* device = nullptr;
  testing::SpeechRig speech{"",
                            [this](Clock&) {
                              auto d = std::make_unique<FirstSampleDevice>();
                              device = d.get();
                              return d;
                            },
                            testing::SpeechRig::Record::Nothing};
  EspeakVoice espeak{speech.console, speech.player};
  SpeechdVoice speechd{espeak};
  // Our own voice from the build tree, whatever MBROLA voices the machine has.
  PsolaSynthesizer ownMbrola;
  MbrolaProcess userMbrola;
  PlayerVoiceSamples irielSamples{speech.player};
  tts::IrielVoice iriel{tts::IrielParts{speech.settings, speech.console, speech.player,
                                        irielSamples, speech.transcript, ownMbrola, userMbrola},
                        tts::IrielPlaces{CELUNOVA_BINARY_DIR "/share/celunova", {}}};
};

void report(benchmark::State& state, std::vector<double>& micros) {
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

void keyToFirstSample(benchmark::State& state, Rig& rig, const std::string& text) {
  std::vector<double> micros;
  for (auto _ : state) {
    rig.device->seen = false;
    rig.speech.console.pushKey(' ');
    const Steady::time_point arrived = Steady::now();
    rig.speech.console.readKey();
    rig.speech.speech.speakText(text);
    const double us =
        std::chrono::duration<double, std::micro>(rig.device->first - arrived).count();
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
  }
  report(state, micros);
}

void BM_EspeakKeyToFirstSample(benchmark::State& state) {
  Rig rig(kSapi4Family);
  if (!rig.speech.speech.voiceActive()) {
    state.SkipWithError("espeak-ng with a Portuguese voice is not available");
    return;
  }
  keyToFirstSample(state, rig, kTexts[state.range(0)]);
}

void BM_IrielKeyToFirstSample(benchmark::State& state) {
  Rig rig(kIrielFamily);
  if (!rig.speech.speech.voiceActive()) {
    state.SkipWithError("the Iriel engine cannot open (its files are not built)");
    return;
  }
  keyToFirstSample(state, rig, state.range(0) < 3 ? kTexts[state.range(0)] : kTwentyWords);
}

// Seconds of speech made per second of work.
void BM_IrielTimesRealTime(benchmark::State& state) {
  Rig rig(kIrielFamily);
  if (!rig.speech.speech.voiceActive()) {
    state.SkipWithError("the Iriel engine cannot open (its files are not built)");
    return;
  }
  double speech = 0, work = 0;
  for (auto _ : state) {
    rig.device->bytes = 0;
    const Steady::time_point start = Steady::now();
    rig.speech.speech.speakText(kTwentyWords);
    work += std::chrono::duration<double>(Steady::now() - start).count();
    speech += static_cast<double>(rig.device->bytes) /
              (rig.device->format.rate * rig.device->format.bytesPerFrame());
  }
  state.counters["speech_s"] = speech / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = speech / work;
}

void BM_SpeechdKeyToBegin(benchmark::State& state) {
  testing::PrivateSpeechd server;
  testing::EnvScope env{{"SPEECHD_ADDRESS", server.address()}};
  Rig rig(kSapi5Family);
  if (!rig.speech.speech.voiceActive()) {
    state.SkipWithError("speech-dispatcher could not be started");
    return;
  }
  const std::string text = kTexts[state.range(0)];
  std::vector<double> micros;
  for (auto _ : state) {
    rig.speech.console.pushKey(' ');
    const Steady::time_point arrived = Steady::now();
    rig.speech.console.readKey();
    rig.speech.speech.speakText(text);
    while (rig.speechd.isSpeaking(1)) {
    }
    const double us = std::chrono::duration<double, std::micro>(Steady::now() - arrived).count();
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
    while (rig.speechd.isSpeaking(0)) {
    }
  }
  report(state, micros);
}

BENCHMARK(BM_EspeakKeyToFirstSample)->DenseRange(0, 2)->UseManualTime();
// 3: the twenty words.
BENCHMARK(BM_IrielKeyToFirstSample)->DenseRange(0, 3)->UseManualTime();
BENCHMARK(BM_IrielTimesRealTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeechdKeyToBegin)->DenseRange(0, 2)->UseManualTime()->Iterations(200);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
