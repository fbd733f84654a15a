// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sample_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace celunova {
namespace {

std::vector<int16_t> sine(double hz, int rate, size_t count) {
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(
        std::lround(16000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
  return out;
}

// Sign changes of the converted signal, 8 or 16 bits.
int crossings(const std::vector<uint8_t>& bytes, int bits) {
  int count = 0;
  bool above = false;
  const size_t step = bits / 8;
  for (size_t i = 0; i + step <= bytes.size(); i += step) {
    const int v = bits == 8 ? bytes[i] - 128 : static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (i > 0 && (v > 0) != above) ++count;
    above = v > 0;
  }
  return count;
}

TEST(SampleConverter, ChunksBecomeThePlayersFormatWithTheirPitchKept) {
  struct Case {
    WaveFormat target;
    size_t bytes;  // for one second of input
  } cases[] = {{{22050, 16, 1}, 44100},
               {{11025, 8, 1}, 11025},
               {{16000, 16, 1}, 32000},
               {{22050, 8, 1}, 22050}};
  const std::vector<int16_t> input = sine(441, 22050, 22050);
  for (const Case& c : cases) {
    SampleConverter converter;
    converter.start(22050, c.target);
    std::vector<uint8_t> out;
    for (size_t at = 0; at < input.size(); at += 1000)
      converter.convert(std::span(input).subspan(at, std::min<size_t>(1000, input.size() - at)),
                        out);
    converter.finish(out);
    EXPECT_NEAR(static_cast<double>(out.size()), static_cast<double>(c.bytes), c.bytes * 0.01)
        << c.target.rate << "/" << c.target.bits;
    // 441 Hz for a second crosses zero 882 times.
    EXPECT_NEAR(crossings(out, c.target.bits), 882, 4) << c.target.rate << "/" << c.target.bits;
  }
}

TEST(SampleConverter, SixteenBitsAtTheSameRatePassUnchanged) {
  SampleConverter converter;
  converter.start(22050, {22050, 16, 1});
  const std::vector<int16_t> input{0, 1, -1, 32767, -32768};
  std::vector<uint8_t> out;
  converter.convert(input, out);
  converter.finish(out);
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

}  // namespace
}  // namespace celunova
