// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux_power_source.h"

#include <filesystem>
#include <fstream>

#include "settings/settings.h"

namespace celunova {
namespace {

// A file that is missing or cannot be read gives an empty line, which matches none of the types
// below.
std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

PowerStatus LinuxPowerSource::powerStatus() {
  PowerStatus status;
  std::error_code error;
  bool sawMains = false, mainsOnline = false;
  // With the error code, a folder that cannot be opened gives an empty range and status keeps its
  // defaults.
  for (const auto& entry : std::filesystem::directory_iterator(root_, error)) {
    const std::string type = firstLine(entry.path() / "type");
    // The flag leaves 128 with the first battery, so later ones are passed over.
    if (type == "Battery" && status.batteryFlag == 128) {
      status.batteryFlag = 0;
      const int capacity = settingNumber(firstLine(entry.path() / "capacity"), -1);
      // 100 is kept; 101 or -1 becomes 255.
      status.batteryPercent = capacity >= 0 && capacity <= 100 ? capacity : 255;
    } else if (type == "Mains") {
      sawMains = true;
      mainsOnline = mainsOnline || firstLine(entry.path() / "online") == "1";
    }
  }
  // Without a mains entry, acLine keeps its default.
  if (sawMains) status.acLine = mainsOnline ? 1 : 0;
  return status;
}

}  // namespace celunova
