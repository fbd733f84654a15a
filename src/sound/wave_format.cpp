// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave_format.h"

#include <algorithm>
#include <cstring>

#include "text/char_classes.h"

namespace celunova {
namespace {

// Writes and reads little-endian wave headers byte by byte, whatever the byte order of the
// machine. The put and get helpers check no bounds, so makeWaveImage makes room for the header
// first and parseWave compares lengths before it reads. parseWave copies no samples: it reports
// where they lie in the caller's bytes.
void put16(std::span<uint8_t> b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::span<uint8_t> b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

uint32_t get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}

uint32_t get32(std::span<const uint8_t> b, size_t at) {
  return get16(b, at) | (get16(b, at + 2) << 16);
}

bool nameIs(std::span<const uint8_t> b, size_t at, const char* name) {
  for (size_t i = 0; i < 4; ++i) {
    if (upperAscii(b[at + i]) != upperAscii(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// A rate of 2^31 or more has become negative in parseWave's cast, and the lower limit refuses it.
bool playable(const WaveFormat& f) {
  return (f.bits == 8 || f.bits == 16) && (f.channels == 1 || f.channels == 2) && f.rate >= 1000 &&
         f.rate <= 192000;
}

}  // namespace

void makeWaveHeader(std::span<uint8_t> image, uint32_t dataLength, int rate, int channels,
                    int bits) {
  std::memcpy(image.data(), "RIFF\0\0\0\0WAVEfmt ", 16);
  put32(image, 16, 16);
  put16(image, 20, 1);
  put16(image, 22, static_cast<uint32_t>(channels));
  put32(image, 24, static_cast<uint32_t>(rate));
  put32(image, 28, static_cast<uint32_t>(rate * channels * (bits / 8)));
  put16(image, 32, 1);
  put16(image, 34, static_cast<uint32_t>(bits));
  std::memcpy(image.data() + 36, "data", 4);
  put32(image, 40, dataLength);
  // The RIFF length leaves out the first 8 bytes: 1000 data bytes give 1000 + 36 = 1036.
  put32(image, 4, dataLength + 36);
}

std::vector<uint8_t> makeWaveImage(std::span<const uint8_t> samples, WaveFormat format) {
  std::vector<uint8_t> image(kWaveHeaderSize + samples.size());
  makeWaveHeader(image, static_cast<uint32_t>(samples.size()), format.rate, format.channels,
                 format.bits);
  std::copy(samples.begin(), samples.end(), image.begin() + kWaveHeaderSize);
  return image;
}

bool parseWave(std::span<const uint8_t> bytes, WaveData& out) {
  if (bytes.size() < 20 || !nameIs(bytes, 0, "RIFF") || !nameIs(bytes, 12, "fmt ")) return false;
  const uint32_t formatLength = get32(bytes, 16);
  // Sixteen body bytes inside the input mean at least 36 bytes in all, enough for the fields read
  // up to offset 35.
  if (formatLength < 16 || formatLength > bytes.size() - 20) return false;
  out.format.channels = static_cast<int>(get16(bytes, 22));
  out.format.rate = static_cast<int>(get32(bytes, 24));
  out.format.bits = static_cast<int>(get16(bytes, 34));
  if (!playable(out.format)) return false;
  size_t at = 20 + formatLength;
  while (bytes.size() - at >= 8) {
    const uint32_t length = get32(bytes, at + 4);
    if (nameIs(bytes, at, "data")) {
      out.offset = at + 8;
      out.length = length;
      // A data chunk cut short is still accepted: 3 bytes declared and 1 present give length 3,
      // available 1.
      out.available = std::min<size_t>(length, bytes.size() - out.offset);
      return true;
    }
    // A skipped chunk must fit whole; this keeps `at` within the bytes, so the subtraction in the
    // loop condition cannot wrap.
    if (length > bytes.size() - at - 8) return false;
    at += 8 + length;
  }
  return false;
}

}  // namespace celunova
