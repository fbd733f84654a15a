// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "disk/file_replace.h"
#include "settings/ini_file.h"
#include "settings/suite_folder.h"
#include "text/blanks.h"

namespace celunova {
namespace {

// Reads and writes settings through a cache of parsed files. A read goes from readSetting()
// through rawValue() to load(), which checks the file with stat() and parses it again if its
// figures moved, then through expand() for the "@" forms. A write takes a copy of the parsed file,
// changes one key, hands the text to storeFile() and drops the cache entry, so the next read shows
// what the disk really holds. With legacy on, reads fall back to the second file, and writes go to
// it too if it exists.
IniFile loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return IniFile::parse(bytes.str());
}

// Failures are not reported, as the suite does.
void storeFile(FileSystem& disk, const std::string& path, const IniFile& ini,
               bool mayCreateFolder) {
  std::error_code ec;
  // Write beside the real file when the name is a link; the replacement never
  // replaces something that is not a plain file (--settings /dev/null stays a device).
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  if (ec) return;
  if (mayCreateFolder && target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), ec);
  }
  DiskError error;
  replaceFile(disk, target.string(), ini.serialize(), error);
}

}  // namespace

SettingsLocation defaultSettingsLocation() {
  const std::string suite = findSuiteFolder();
  return {suite + "/" + kSettingsFileName, std::string(kSystemFolder) + "/" + kSettingsFileName,
          programFolder(), suite, true};
}

SettingsLocation settingsLocationForFile(const std::string& path) {
  const std::string suite = findSuiteFolder();
  return {path, "", programFolder(), suite};
}

// A parsed file and the stat figures it was parsed at, so that a read costs a
// stat() unless the file changed.
struct Settings::Cached {
  IniFile ini;
  bool present = false;
  timespec mtime{};
  // -1 marks an entry that was not loaded yet; load() stores 0 or more, even for a missing file.
  off_t size = -1;
};

Settings::Settings(SettingsLocation location) : Settings(std::move(location), nullptr) {}

Settings::Settings(SettingsLocation location, FileSystem& disk)
    : Settings(std::move(location), &disk) {}

// A null disk asks for an own file system. ownDisk_ is declared before disk_ and so is built
// first, which lets the reference bind to it.
Settings::Settings(SettingsLocation location, FileSystem* disk)
    : location_(std::move(location)),
      ownDisk_(disk ? nullptr : std::make_unique<PosixFileSystem>()),
      disk_(disk ? *disk : *ownDisk_),
      cache_(std::make_unique<std::map<std::string, Cached>>()) {}

Settings::~Settings() = default;

// The reference points into the map and holds until writeSetting() erases that path; loading
// another path does not move it.
const Settings::Cached& Settings::load(const std::string& path) {
  Cached& entry = (*cache_)[path];
  struct stat st {};
  // Only plain files are read: a pipe or a device would block or never end.
  const bool present = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  const bool same =
      present == entry.present &&
      (!present || (st.st_size == entry.size && st.st_mtim.tv_sec == entry.mtime.tv_sec &&
                    st.st_mtim.tv_nsec == entry.mtime.tv_nsec));
  if (!same || entry.size == -1) {
    entry.ini = present ? loadFile(path) : IniFile{};
    entry.present = present;
    entry.mtime = present ? st.st_mtim : timespec{};
    entry.size = present ? st.st_size : 0;
  }
  return entry;
}

std::string Settings::rawValue(const std::string& path, std::string_view section,
                               std::string_view key) {
  if (path.empty()) return {};
  return load(path).ini.get(section, key).value_or("");
}

std::string Settings::readSetting(std::string_view section, std::string_view key) {
  std::string value = rawValue(location_.userFile, section, key);
  // An empty value counts as missing here, so "K=" in the user file lets the legacy value through.
  if (value.empty() && legacy_) value = rawValue(location_.legacyFile, section, key);
  return expand(std::move(value));
}

bool Settings::settingPresent(std::string_view section, std::string_view key) {
  const auto inFile = [&](const std::string& path) {
    return !path.empty() && load(path).ini.get(section, key).has_value();
  };
  return inFile(location_.userFile) || (legacy_ && inFile(location_.legacyFile));
}

std::string Settings::expand(std::string value) {
  // The bound ends the loop if an inserted folder itself contains "@/" and would bring a new match
  // each round.
  for (int guard = 0; guard < 64; ++guard) {
    if (value == "@") return location_.programFolder;
    size_t at = value.find("@@\\");
    if (at == std::string::npos) at = value.find("@@/");
    // Two characters are replaced and the slash stays: "@@/x" with the folder /s becomes "/s/x".
    if (at != std::string::npos) value.replace(at, 2, location_.suiteFolder);
    size_t single = value.find("@\\");
    if (single == std::string::npos) single = value.find("@/");
    if (single == std::string::npos) return value;
    // Read raw, since readSetting() would call expand() again. A folder that begins with "@" could
    // refer to itself, so the program's folder takes its place.
    std::string folder = rawValue(location_.userFile, "AUDIRA", "PGMAUDIRA");
    if (folder.empty() || folder.front() == '@') folder = location_.programFolder;
    value.replace(value.find('@'), 1, folder);
  }
  return value;
}

std::string Settings::readSettingDefault(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) {
  const std::string value(trimBlanks(readSetting(section, key)));
  if (!value.empty()) return value;
  writeSetting(section, key, defaultValue);
  return std::string(defaultValue);
}

void Settings::writeSetting(std::string_view section, std::string_view key,
                            std::string_view value) {
  const auto update = [&](const std::string& path, bool mayCreateFolder) {
    IniFile file = load(path).ini;
    file.set(section, key, value);
    storeFile(disk_, path, file, mayCreateFolder);
    // Without this, a write that kept the size and fell on the same time stamp would go unseen.
    cache_->erase(path);
  };
  update(location_.userFile, location_.mayCreateFolder);
  if (legacy_ && !location_.legacyFile.empty() && fileExists(location_.legacyFile)) {
    update(location_.legacyFile, false);
  }
}

bool settingIsYes(std::string_view value) {
  return !value.empty() && (value.front() == 'S' || value.front() == 's');
}

int settingNumber(std::string_view value, int fallback) {
  if (value.empty()) return fallback;
  // from_chars() accepts a "-" but not a "+".
  if (value.front() == '+') value.remove_prefix(1);
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // A number too large for int sets ec, and "4x" stops before the end; both give the fallback.
  if (ec != std::errc() || end != value.data() + value.size()) return fallback;
  return n;
}

}  // namespace celunova
