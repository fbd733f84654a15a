// SPDX-License-Identifier: GPL-3.0-or-later
// What the console asks of the sound layer while it waits for a key: when
// everything queued will have played. Key scripts deliver their next key only
// then. The sound player implements it and connects itself to the console for
// as long as it lives.
#pragma once

#include <cstdint>

namespace celunova {

class SoundTimeline {
 public:
  virtual ~SoundTimeline() = default;
  // On the console's clock; at or before now when nothing plays.
  virtual int64_t soundEndsAtMs() = 0;
};

}  // namespace celunova
