// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the phone-text reader and the synthesizer behind it with the small
// test voice: the input is written as phone text (odd first byte: with the
// no-error setting) and every sample is read. Nothing may crash, every read
// stays within its buffer, and a flushed text must come out whole.
// Build: cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//   -DCELUNOVA_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "mbrola/psola_synthesizer.h"
#include "mbrola/test_voice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  static PsolaSynthesizer synth;
  static const bool opened = synth.openVoice(test_voice::makeVoice());
  if (!opened || size == 0) return 0;
  synth.reset();
  synth.setNoError(data[0] & 1);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<int16_t> buffer(3000);
  // Line by line, reading after each as the engine does.
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    (void)synth.write(text.substr(at, end - at));
    for (long n; (n = synth.read(buffer)) != 0;) {
      if (n < 0 || n > static_cast<long>(buffer.size())) std::abort();
    }
    at = end + 1;
  }
  if (!synth.flush()) std::abort();
  for (long n; (n = synth.read(buffer)) != 0;) {
    if (n < 0 || n > static_cast<long>(buffer.size())) std::abort();
  }
  if (synth.read(buffer) != 0) std::abort();  // a flushed text comes out whole
  return 0;
}
