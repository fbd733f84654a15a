// SPDX-License-Identifier: GPL-3.0-or-later
// The power status from /sys/class/power_supply: the first battery's charge
// and whether a mains supply is online.
#pragma once

#include <string>

#include "speech/speech_platform.h"

namespace celunova {

class LinuxPowerSource final : public PowerSource {
 public:
  explicit LinuxPowerSource(std::string root = "/sys/class/power_supply")
      : root_(std::move(root)) {}
  PowerStatus powerStatus() override;

 private:
  std::string root_;
};

}  // namespace celunova
