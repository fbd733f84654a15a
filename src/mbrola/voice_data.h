// SPDX-License-Identifier: GPL-3.0-or-later
// The content of a diphone voice, as the database file holds it: the phone
// names, one unit per diphone with its pitch marks, and the samples. A unit
// runs from the middle of its left phone to the middle of its right phone;
// its recording reaches a little beyond both middles so that frames and
// joins near them have whole pitch periods to work with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace celunova {

struct VoiceMark {
  uint32_t position = 0;  // sample within the unit's recording
  bool voiced = false;    // a pitch period starts here; otherwise a noise frame
};

struct VoiceUnit {
  uint16_t left = 0;  // phone indices
  uint16_t right = 0;
  uint32_t firstSample = 0;  // the unit's recording within `samples`
  uint32_t sampleCount = 0;
  uint32_t start = 0;      // the middle of the left phone, within the recording
  uint32_t boundary = 0;   // where the left phone ends and the right one begins
  uint32_t end = 0;        // the middle of the right phone
  uint32_t firstMark = 0;  // the unit's marks within `marks`, in order
  uint32_t markCount = 0;
};

struct VoiceData {
  uint32_t sampleRate = 16000;
  uint16_t defaultPitch = 200;  // hertz, for phone text without pitch points
  std::vector<std::string> phones;
  std::vector<VoiceUnit> units;  // sorted by (left, right)
  std::vector<VoiceMark> marks;
  std::vector<int16_t> samples;
};

}  // namespace celunova
