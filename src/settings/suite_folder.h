// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite's settings live on Linux: the per-user folder
// $XDG_CONFIG_HOME/Audira (default ~/.config/Audira), or /etc when only the
// system-wide copy exists, and the folder of the running executable.
#pragma once

#include <string>

namespace celunova {

inline constexpr const char* kSettingsFileName = "Audira.ini";
inline constexpr const char* kSystemFolder = "/etc";

// The suite folder, without a trailing "/".
std::string findSuiteFolder();

// The folder of the running program (from /proc/self/exe), without a trailing "/".
std::string programFolder();

// Settings values are written with "\" as on the suite's home platform; on
// Linux both "\" and "/" separate folders.
std::string localPath(std::string path);

bool fileExists(const std::string& path);

// A folder from the settings as a local path ending in "/" (an empty one stays empty).
std::string folderWithSlash(std::string folder);

}  // namespace celunova

namespace celunova {

// The installed sound set: <program folder>/share/celunova in a build tree,
// <program folder>/../share/celunova after installation. Without either, the
// build-tree form is returned (the program then runs silently).
std::string soundSetFolder();

// The user guide's page, installed beside the sound set.
std::string userGuidePath();

}  // namespace celunova
