// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_wave.h"

#include <algorithm>
#include <cstring>

#include "diphone/diphone_files.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

// Writes and parses RIFF images byte by byte in little-endian order, so the host's byte order and
// alignment do not matter. Reading walks the chunks from offset 12 and must meet a mono 8-bit "fmt
// " chunk before "data". Any refusal gives an empty vector, the same as a recording without
// samples.
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t get32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Only the file's bytes are lowered, so `id` must be given in lower case. Four bytes must be
// readable at `p`.
bool sameId(const uint8_t* p, const char* id) {
  for (int i = 0; i < 4; ++i) {
    if (lowerAscii(p[i]) != static_cast<uint8_t>(id[i])) return false;
  }
  return true;
}

}  // namespace

void writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize> header, uint32_t dataLength) {
  uint8_t* h = header.data();
  std::memcpy(h, "RIFF", 4);
  // The RIFF length leaves out its own first 8 bytes: 1000 samples give 1036.
  put32(h + 4, dataLength + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);
  put16(h + 22, 1);
  put32(h + 24, kDiphoneRate);
  put32(h + 28, kDiphoneRate);
  put16(h + 32, 1);
  put16(h + 34, 8);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, dataLength);
}

std::vector<uint8_t> waveDataSamples(std::span<const uint8_t> file, size_t maxBytes) {
  if (file.size() < 12 || !sameId(file.data(), "riff")) return {};
  bool monoBytes = false;
  size_t at = 12;
  while (at + 8 <= file.size()) {
    const uint8_t* chunk = file.data() + at;
    const size_t length = get32(chunk + 4);
    const size_t body = at + 8;
    // The loop condition keeps `body` within the file, so this cannot wrap.
    const size_t available = file.size() - body;
    if (sameId(chunk, "fmt ")) {
      if (length < 16 || available < 16) return {};
      monoBytes = get16(chunk + 8 + 2) == 1 && get16(chunk + 8 + 14) == 8;
    } else if (sameId(chunk, "data")) {
      if (!monoBytes) return {};
      // A length of 1000 with 600 bytes present and a maxBytes of 800 gives 600 samples.
      const size_t n = std::min({length, available, maxBytes});
      return {chunk + 8, chunk + 8 + n};
    }
    if (length > available) return {};
    // Chunks are padded to an even length: at 12 with length 5, the body starts at 20 and the next
    // chunk at 26.
    at = body + length + (length & 1);
  }
  return {};
}

std::vector<uint8_t> readWaveSamples(const std::string& path, size_t maxBytes) {
  const auto file = readDiphoneFile(path);
  if (!file) return {};
  return waveDataSamples(std::span(reinterpret_cast<const uint8_t*>(file->data()), file->size()),
                         maxBytes);
}

}  // namespace celunova
