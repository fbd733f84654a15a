// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services the speech layer uses besides sound: the power
// status (for the battery report), starting a program to open a link or a
// file, and a voice that needs none of the program's data. Implemented in
// platform/; tests pass fakes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

enum class LaunchResult { kStarted, kProgramMissing, kFailed };

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `program` (found on PATH) with at most one argument in `folder`,
  // without a shell and without waiting; what it reads and writes is kept
  // apart from the program's own terminal.
  virtual LaunchResult launch(const std::string& program, const std::string& argument,
                              const std::string& folder) = 0;
};

// The voice of last resort, for the message that the built-in voice cannot
// start (its data missing): a system synthesizer that is always installed.
class FallbackVoice {
 public:
  virtual ~FallbackVoice() = default;
  // The text (cp1252) spoken, as a wave image; empty when it cannot speak.
  virtual std::vector<uint8_t> render(std::string_view text) = 0;
};

}  // namespace celunova
