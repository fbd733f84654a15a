// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sample_converter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tone_test_support.h"

namespace celunova {
namespace {

TEST(SampleConverter, EveryFormatBecomesSixteenBitMonoWithItsPitchAndLengthKept) {
  const WaveFormat sources[] = {{11025, 8, 1},  {22050, 16, 1}, {16000, 16, 1},
                                {44100, 16, 2}, {16537, 8, 1},  {48000, 8, 2}};
  for (const WaveFormat& source : sources) {
    SCOPED_TRACE(std::to_string(source.rate) + "/" + std::to_string(source.bits) + "/" +
                 std::to_string(source.channels));
    SampleConverter converter;
    converter.start(source, 44100);
    const std::vector<uint8_t> input = testing::sineBytes(441, 1, source);
    std::vector<int16_t> out;
    // In chunks of odd sizes (whole frames), as blocks arrive.
    const size_t chunk = 999 * static_cast<size_t>(source.bytesPerFrame());
    for (size_t at = 0; at < input.size(); at += chunk)
      converter.convert(std::span(input).subspan(at, std::min(chunk, input.size() - at)), out);
    // The filter keeps back no more than a few milliseconds, and gives them at the end.
    EXPECT_NEAR(static_cast<double>(out.size()), 44100, 200);
    converter.finish(out);
    EXPECT_NEAR(static_cast<double>(out.size()), 44100, 2);
    // 441 Hz for a second crosses zero 882 times; the level stays.
    EXPECT_NEAR(testing::zeroCrossings(out), 882, 4);
    const auto peak = *std::max_element(out.begin() + 1000, out.end() - 1000);
    EXPECT_NEAR(peak, 16384, 400);
  }
}

TEST(SampleConverter, SixteenBitsAtTheSameRatePassUnchangedAndEightBitsWiden) {
  struct Case {
    WaveFormat source;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
  } cases[] = {
      {{44100, 16, 1}, {0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}, {0, 1, -1, 32767, -32768}},
      {{44100, 8, 1}, {128, 255, 0, 192}, {0, 32512, -32768, 16384}},
      {{44100, 16, 2}, {0x00, 0x10, 0x00, 0x30}, {0x2000}},
  };
  for (const Case& c : cases) {
    SampleConverter converter;
    converter.start(c.source, 44100);
    std::vector<int16_t> out;
    converter.convert(c.bytes, out);
    EXPECT_EQ(out, c.samples) << c.source.bits << "/" << c.source.channels;
  }
}

}  // namespace
}  // namespace celunova
