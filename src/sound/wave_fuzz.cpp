// SPDX-License-Identifier: GPL-3.0-or-later
// The wave reader on arbitrary bytes, then what the player does with what it
// found: pieces, block layout and speech compression.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/sound_blocks.h"
#include "sound/speech_compression.h"
#include "sound/wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  WaveData wave;
  if (!parseWave(std::span(data, size), wave)) return 0;
  if (wave.offset + wave.available > size) __builtin_trap();
  std::vector<uint8_t> block;
  size_t at = wave.offset;
  const size_t end = wave.offset + wave.available;
  for (size_t left = wave.length; left > 0 && at < end;) {
    const size_t piece = std::min(nextPieceSize(left), end - at);
    std::vector<uint8_t> samples(data + at, data + at + piece);
    if (wave.format.channels == 1) {
      samples.resize(
          compressSpeech(samples.data(), samples.size(), wave.format.bits, wave.format.rate));
    }
    layOutBlock(samples, wave.format, block);
    at += piece;
    left -= piece;
  }
  return 0;
}
