// SPDX-License-Identifier: GPL-3.0-or-later
// The suite settings file (Audira.ini): reading, defaulting, writing and the
// "@" expansions. One Settings object serves the whole program; it re-reads the
// file only when the file changed on disk. Values are cp1252 inside the
// program; a file written in UTF-8 is converted both ways. Writing changes
// only the key's own line (settings/ini_file.h) and replaces the file through
// the disk's one safe replacement, so a failed write leaves the old file and
// nothing beside it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "disk/posix_file_system.h"

namespace celunova {

struct SettingsLocation {
  std::string userFile;       // the per-user Audira.ini (or --settings FILE)
  std::string legacyFile;     // the system-wide copy consulted when LEGADO = S
  std::string programFolder;  // folder of the running program, for "@"
  std::string suiteFolder;    // for "@@\"
  // Writing may create the user file's folder: only the suite's own folder,
  // never one the user named (a mistyped --settings path stays an error).
  bool mayCreateFolder = false;
};

// The default location: findSuiteFolder()/Audira.ini, /etc/Audira.ini.
SettingsLocation defaultSettingsLocation();
// An explicit file given on the command line; the legacy copy is not used.
SettingsLocation settingsLocationForFile(const std::string& path);

class Settings {
 public:
  // Writes through a POSIX file system of its own.
  explicit Settings(SettingsLocation location);
  Settings(SettingsLocation location, FileSystem& disk);
  ~Settings();

  std::string readSetting(std::string_view section, std::string_view key);
  std::string readSettingDefault(std::string_view section, std::string_view key,
                                 std::string_view defaultValue);
  // True when the key exists in the file, even with an empty value.
  bool settingPresent(std::string_view section, std::string_view key);
  // Failures to write are not reported, as the suite does.
  void writeSetting(std::string_view section, std::string_view key, std::string_view value);

  void setLegacy(bool on) { legacy_ = on; }
  bool legacy() const { return legacy_; }
  const SettingsLocation& location() const { return location_; }

 private:
  struct Cached;
  Settings(SettingsLocation location, FileSystem* disk);
  const Cached& load(const std::string& path);
  std::string rawValue(const std::string& path, std::string_view section, std::string_view key);
  std::string expand(std::string value);

  SettingsLocation location_;
  std::unique_ptr<PosixFileSystem> ownDisk_;
  FileSystem& disk_;
  bool legacy_ = false;
  std::unique_ptr<std::map<std::string, Cached>> cache_;
};

// "S"/"s" as the first letter means yes, as everywhere in the suite.
bool settingIsYes(std::string_view value);
// A plain decimal integer (optional sign), or the fallback when the text is
// empty or has anything else in it.
int settingNumber(std::string_view value, int fallback);

}  // namespace celunova
