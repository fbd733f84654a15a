// SPDX-License-Identifier: GPL-3.0-or-later
// From a key arriving in the queue to the first sample of its answer handed
// to the audio device, through the real speech path and the built sound set:
// a tick, number words, a digit, a letter. espeak-ng's call-to-first-sample
// for the same words is measured beside ours.
#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>

#include "speech/speech_test_support.h"

namespace celunova {
namespace {

using Steady = std::chrono::steady_clock;

// Notes when the first bytes arrive; plays in no time.
class FirstSampleDevice final : public AudioDevice {
 public:
  // Holds a meaningful time only while seen is true.
  Steady::time_point first{};
  bool seen = false;
  std::vector<std::string> deviceNames() override { return {}; }
  int open(const WaveFormat&, int) override { return 0; }
  void close() override {}
  bool queue(std::span<const uint8_t>) override {
    // Only the first block after seen is cleared sets the time, so the later blocks of a long
    // answer do not move it.
    if (!seen) first = Steady::now();
    seen = true;
    return true;
  }
  size_t queuedBytes() override { return 0; }
  void clear() override {}
};

// Keep device declared before speech. Members are initialised in that order, so a pointer stored
// by the lambda while speech is being built would otherwise be reset to null afterwards.
struct Rig {
  FirstSampleDevice* device = nullptr;
  testing::SpeechRig speech{"",
                            [this](Clock&) {
                              // Ownership leaves with the returned pointer; device only borrows
                              // the object to read its time.
                              auto d = std::make_unique<FirstSampleDevice>();
                              device = d.get();
                              return d;
                            },
                            testing::SpeechRig::Record::Nothing};
};

// Runs one answer per iteration and reports the time from the pushed key to the first queued
// block, in place of the time of the whole loop body.
template <typename Answer>
void keyToSound(benchmark::State& state, uint8_t key, Answer answer) {
  Rig rig;
  std::vector<double> micros;
  for (auto _ : state) {
    rig.device->seen = false;
    rig.speech.console.pushKey(key);
    // Taken after pushKey, so the cost of putting the key in the queue is not counted, while
    // reading it back inside answer is.
    const Steady::time_point arrived = Steady::now();
    answer(rig.speech);
    const double us =
        std::chrono::duration<double, std::micro>(rig.device->first - arrived).count();
    // The library wants seconds: 250 microseconds are passed as 0.00025.
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
  }
  // Only the middle element has to be in its place, so a full sort is not needed. With an even
  // count this is the upper median: of 4 values, index 2, the third smallest.
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_TickOnEmptyCell(benchmark::State& state) {
  keyToSound(state, 'x', [](testing::SpeechRig& r) {
    r.console.readKey();
    r.speech.playBeep();
  });
}

void BM_NumberWords(benchmark::State& state) {
  keyToSound(state, '1', [](testing::SpeechRig& r) {
    r.console.readKey();
    r.speech.speakText("123");
  });
}

void BM_Digit(benchmark::State& state) {
  // The character spoken is the one read back from the queue, so both steps are timed.
  keyToSound(state, '5', [](testing::SpeechRig& r) { r.speech.speakChar(r.console.readKey()); });
}

void BM_LetterEchoedByReadKeyExtended(benchmark::State& state) {
  keyToSound(state, 'a', [](testing::SpeechRig& r) { r.speech.readKeyExtended(); });
}

// espeak-ng: from espeak_Synth to the first samples of the same word.
struct EspeakFirst {
  Steady::time_point first{};
  bool seen = false;
};

// Called by espeak-ng with each block of samples. The mark comes back through user_data, the last
// argument given to espeak_Synth.
int firstSamples(short* samples, int count, espeak_EVENT* events) {
  auto* mark = static_cast<EspeakFirst*>(events->user_data);
  if (samples && count > 0 && !mark->seen) {
    mark->first = Steady::now();
    mark->seen = true;
    return 1;  // enough: stop synthesising
  }
  return 0;
}

void BM_EspeakFirstSample(benchmark::State& state, const char* word) {
  // Set up once per process and shared by the three word benchmarks; a failure is remembered too,
  // so each of them is skipped.
  static const bool ready = [] {
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) <= 0) return false;
    espeak_SetSynthCallback(firstSamples);
    return espeak_SetVoiceByName("pt-br") == EE_OK;
  }();
  if (!ready) {
    state.SkipWithError("espeak-ng with pt-br is not available");
    return;
  }
  std::vector<double> micros;
  const std::string text = word;
  for (auto _ : state) {
    EspeakFirst mark;
    const Steady::time_point start = Steady::now();
    // Synchronous output runs the callback before this call returns, so mark can live on the stack
    // and be read right after. The size includes the terminating zero.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 &mark);
    const double us = std::chrono::duration<double, std::micro>(mark.first - start).count();
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
  }
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

// Manual time makes the library report what SetIterationTime was given.
BENCHMARK(BM_TickOnEmptyCell)->UseManualTime();
BENCHMARK(BM_NumberWords)->UseManualTime();
BENCHMARK(BM_Digit)->UseManualTime();
BENCHMARK(BM_LetterEchoedByReadKeyExtended)->UseManualTime();
BENCHMARK_CAPTURE(BM_EspeakFirstSample, cento_e_vinte_e_tres, "cento e vinte e três")
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_EspeakFirstSample, cinco, "cinco")->UseManualTime();
BENCHMARK_CAPTURE(BM_EspeakFirstSample, a, "a")->UseManualTime();

}  // namespace
}  // namespace celunova

BENCHMARK_MAIN();
