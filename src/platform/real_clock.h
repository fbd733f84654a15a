// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time for the window and terminal backends.
#pragma once

#include <chrono>
#include <thread>

#include "console/clock.h"

namespace celunova {

class RealClock final : public Clock {
 public:
  int64_t nowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void sleepMs(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  bool isVirtual() const override { return false; }
};

}  // namespace celunova
