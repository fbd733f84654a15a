// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/speech_compression.h"

#include <cstdlib>
#include <cstring>

namespace celunova {
namespace {

// The first position of the largest sample in [from, to], clamped to the data.
size_t peakIn(const uint8_t* data, size_t n, size_t from, size_t to) {
  // n must be at least 1, or n - 1 wraps around; the callers also keep from below n.
  if (to >= n) to = n - 1;
  size_t best = from;
  for (size_t i = from + 1; i <= to; ++i) {
    if (data[i] > data[best]) best = i;
  }
  return best;
}

size_t toEightBit(uint8_t* data, size_t n) {
  const size_t samples = n / 2;
  for (size_t i = 0; i < samples; ++i)
    data[i] = static_cast<uint8_t>(data[2 * i + 1] ^ 0x80);
  return samples;
}

}  // namespace

size_t compressSpeech(uint8_t* data, size_t n, int bits, int rate) {
  if (bits == 16) n = toEightBit(data, n);
  if (n < 1000) return n;
  const size_t scale = rate == 11025 ? 1 : 4;
  const size_t start = 200 * scale, period = 80 * scale, window = 50 * scale;
  if (start >= n) return n;
  size_t p = peakIn(data, n, start, start + period + window);
  size_t out = p;
  // The first test keeps the unsigned subtraction from wrapping; the second leaves room for both
  // peak searches.
  while (n > 2 * (period + window) && p < n - 2 * (period + window)) {
    const size_t a = peakIn(data, n, p + period, p + period + window);
    const size_t b = peakIn(data, n, a + period, a + period + window);
    // With peaks p 250, a 350 and b 450, the 101 bytes from 350 to 450 move to 250 and out becomes
    // 351. The ranges can overlap, hence memmove.
    std::memmove(data + out, data + a, b - a + 1);
    out += b - a + 1;
    p = b;
  }
  while (p < n && std::abs(static_cast<int>(data[out]) - 128) > 20)
    data[out++] = data[p++];
  return out;
}

}  // namespace celunova
