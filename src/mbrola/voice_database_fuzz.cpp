// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the voice database loader. The first byte picks how the rest is
// used: as a whole database file (bit 0: with its checksum made right, so
// the checks behind it are reached), or (bit 1) as (offset, value) byte
// pairs written over a small valid database before its checksum is fixed.
// A voice that loads must then speak pairs of its phones without a fault.
// Build: see phone_text_fuzz.cpp.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mbrola/crc32.h"
#include "mbrola/psola_synthesizer.h"
#include "mbrola/voice_database.h"
#include "mbrola/voice_file.h"

namespace {

using namespace celunova;

std::vector<uint8_t> smallVoice() {
  VoiceData v;
  v.phones = {"_", "a"};
  for (uint16_t left = 0; left < 2; ++left) {
    for (uint16_t right = 0; right < 2; ++right) {
      const auto first = static_cast<uint32_t>(v.samples.size());
      const auto mark = static_cast<uint32_t>(v.marks.size());
      for (int i = 0; i < 60; ++i)
        v.samples.push_back(static_cast<int16_t>((left + right) * (i % 20 - 10) * 300));
      for (uint32_t m = 0; m < 60; m += 20)
        v.marks.push_back({m, left + right > 0});
      v.units.push_back({left, right, first, 60, 10, 30, 50, mark, 3});
    }
  }
  return encodeVoice(v);
}

void fixChecksum(std::vector<uint8_t>& bytes) {
  const uint32_t crc = crc32(std::span(bytes).first(bytes.size() - 4));
  for (int i = 0; i < 4; ++i)
    bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  std::vector<uint8_t> bytes;
  if (data[0] & 2) {
    static const std::vector<uint8_t> small = smallVoice();
    bytes = small;
    for (size_t i = 1; i + 1 < size; i += 2)
      bytes[data[i] * 7 % (bytes.size() - 4)] = data[i + 1];
    fixChecksum(bytes);
  } else {
    bytes.assign(data + 1, data + size);
    if (data[0] & 1) fixChecksum(bytes);
  }
  VoiceDatabase check;
  std::string error;
  if (!check.parse(bytes, error)) return 0;
  PsolaSynthesizer synth;
  if (!synth.openVoice(check.data())) std::abort();
  synth.setNoError(1);
  const auto& phones = check.data().phones;
  // Pairs of the first six phones at most, so that a run stays short.
  for (size_t i = 0; i < phones.size() && i < 6; ++i) {
    for (size_t k = 0; k < phones.size() && k < 6; ++k)
      (void)synth.write(phones[i] + " 40 50 120\n" + phones[k] + " 30 20 300\n#\n");
  }
  std::vector<int16_t> buffer(4096);
  for (long n; (n = synth.read(buffer)) != 0;) {
    if (n < 0) std::abort();
  }
  return 0;
}
