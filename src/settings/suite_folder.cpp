// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/suite_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace celunova {

// Works out where the suite's files are: the settings folder from the environment, the program's
// folder from /proc, and the sounds and guide relative to that. The finders return a path even
// when nothing is there, so callers have to cope with a missing file or folder.
std::string folderWithSlash(std::string folder) {
  folder = localPath(std::move(folder));
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string findSuiteFolder() {
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::string(home) + "/.config";
  } else {
    config = ".";
  }
  const std::string candidate = config + "/Audira";
  // The user's file comes before the system one; with neither, the user's folder is the answer,
  // ready for a new file.
  if (fileExists(candidate + "/" + kSettingsFileName)) return candidate;
  if (fileExists(std::string(kSystemFolder) + "/" + kSettingsFileName)) return kSystemFolder;
  return candidate;
}

std::string programFolder() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink() adds no terminating zero, so the length comes from n.
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  // A program directly under the root, such as /prog, has its slash at 0 and gives "/".
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

std::string localPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace celunova

namespace celunova {

std::string soundSetFolder() {
  const std::string here = programFolder();
  const std::string inBuildTree = here + "/share/celunova";
  const std::string installed = here + "/../share/celunova";
  struct stat st {};
  if (::stat(inBuildTree.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return inBuildTree;
  if (::stat(installed.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return installed;
  return inBuildTree;
}

std::string userGuidePath() {
  // Folds "/opt/bin/../share" into "/opt/share".
  return std::filesystem::path(soundSetFolder() + "/guia/index.html").lexically_normal().string();
}

}  // namespace celunova
