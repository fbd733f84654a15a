// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_image.h"

#include <gtest/gtest.h>

#include "diphone/diphone_fixture.h"

namespace celunova {
namespace {

using CutEnd = DiphoneImage::CutEnd;

// A recording cut at a matching point is ramped to silence only where no
// recording follows it; one cut anywhere is ramped at once.
TEST(DiphoneImageTest, CutRecordingsAreRampedWhereSilenceFollows) {
  const std::vector<uint8_t> loud(200, 200);
  const std::vector<uint8_t> next(50, 60);
  const auto ramped = [](const std::vector<uint8_t>& samples, size_t end) {
    return samples[end - 1] < 140 && samples[end - 33] == 200;
  };
  struct Case {
    const char* what;
    CutEnd end;
    bool silenceAfter;
    bool ramped;
  } cases[] = {
      {"matching, a recording follows", CutEnd::kMatching, false, false},
      {"matching, silence follows", CutEnd::kMatching, true, true},
      {"anywhere, a recording follows", CutEnd::kRamped, false, true},
  };
  for (const Case& c : cases) {
    testing::RecordingOutput output;
    DiphoneImage image(output);
    image.start();
    image.addCut(loud, c.end);
    if (c.silenceAfter) {
      image.addSilence(100);
    } else {
      image.add(next);
    }
    image.finish();
    const auto samples = output.samples();
    ASSERT_EQ(samples.size(), c.silenceAfter ? 300u : 250u) << c.what;
    EXPECT_EQ(ramped(samples, 200), c.ramped) << c.what;
  }
  // The end of the run is silence too.
  testing::RecordingOutput output;
  DiphoneImage image(output);
  image.start();
  image.addCut(loud, CutEnd::kMatching);
  image.finish();
  EXPECT_TRUE(ramped(output.samples(), 200));
}

}  // namespace
}  // namespace celunova
