// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the phone-text reader and the synthesizer behind it with the small
// test voice: the input is written as phone text (odd first byte: with the
// no-error setting) and every sample is read. Nothing may crash, every read
// stays within its buffer, and a flushed text must come out whole. Each input
// stops after a few seconds of sound: the time of a run goes into making
// samples, and long phones only repeat what short ones already reach.
// Build: cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//   -DCELUNOVA_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "mbrola/psola_synthesizer.h"
#include "mbrola/test_voice.h"

namespace {

constexpr long kSampleBudget = 48000;

// Reads until the synthesizer has nothing more; false once the input's
// budget of samples is spent.
bool drain(celunova::PsolaSynthesizer& synth, std::vector<int16_t>& buffer, long& made) {
  for (long n; (n = synth.read(buffer)) != 0;) {
    if (n < 0 || n > static_cast<long>(buffer.size())) std::abort();
    made += n;
    if (made > kSampleBudget) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  static PsolaSynthesizer synth;
  static const bool opened = synth.openVoice(test_voice::makeVoice());
  if (!opened || size == 0) return 0;
  synth.reset();
  synth.setNoError(data[0] & 1);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<int16_t> buffer(3000);
  long made = 0;
  // Line by line, reading after each as the engine does.
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    (void)synth.write(text.substr(at, end - at));
    if (!drain(synth, buffer, made)) return 0;
    at = end + 1;
  }
  if (!synth.flush()) std::abort();
  if (!drain(synth, buffer, made)) return 0;
  if (synth.read(buffer) != 0) std::abort();  // a flushed text comes out whole
  return 0;
}
