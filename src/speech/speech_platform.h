// SPDX-License-Identifier: GPL-3.0-or-later
// The two platform services the speech layer uses besides sound: the power
// status (for the battery report) and starting a program to open a link or
// a file. Implemented in platform/; tests pass fakes.
#pragma once

#include <string>

namespace celunova {

struct PowerStatus {
  int batteryFlag = 128;     // 128: no system battery
  int batteryPercent = 255;  // 255: unknown
  int acLine = 255;          // 0 off, 1 on, 255 unknown
};

class PowerSource {
 public:
  virtual ~PowerSource() = default;
  virtual PowerStatus powerStatus() = 0;
};

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `program` with at most one argument in `folder`, without a shell
  // and without waiting. An empty program opens the argument with the
  // desktop's default application.
  virtual void launch(const std::string& program, const std::string& argument,
                      const std::string& folder) = 0;
};

}  // namespace celunova
