// SPDX-License-Identifier: GPL-3.0-or-later
// The system voices' answer to a key, through the real speech path: for
// espeak-ng, from the key in the queue to the first sample handed to the audio
// device; for speech-dispatcher (a private server with its espeak-ng module),
// from the key to the server's BEGIN event for the text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/espeak_voice.h"
#include "platform/speechd_voice.h"
#include "platform/ssip_test_support.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

using Steady = std::chrono::steady_clock;

const char* const kTexts[] = {"Ok", "cento e vinte e tr\xEAs",
                              "Total das vendas de mar\xE7o na filial de Campinas, em reais"};

// Notes when the first bytes arrive; plays in no time.
class FirstSampleDevice final : public AudioDevice {
 public:
  Steady::time_point first{};
  bool seen = false;
  std::vector<std::string> deviceNames() override { return {}; }
  int open(const WaveFormat&, int) override { return 0; }
  void close() override {}
  bool queue(std::span<const uint8_t>) override {
    if (!seen) first = Steady::now();
    seen = true;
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
};

void report(benchmark::State& state, std::vector<double>& micros) {
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_EspeakKeyToFirstSample(benchmark::State& state) {
  Rig rig(kSapi4Family);
  if (!rig.speech.speech.voiceActive()) {
    state.SkipWithError("espeak-ng with a Portuguese voice is not available");
    return;
  }
  const std::string text = kTexts[state.range(0)];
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
BENCHMARK(BM_SpeechdKeyToBegin)->DenseRange(0, 2)->UseManualTime()->Iterations(200);

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
