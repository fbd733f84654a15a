// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/iriel_files.h"

#include <filesystem>

#include "settings/settings.h"
#include "settings/suite_folder.h"
#include "text/blanks.h"

namespace celunova::tts {
namespace {

// Turns the settings into the paths the engine works with. The settings are read into a plain
// structure first; the search then joins them with the installed folders, picks the language
// folder by testing for the rules file, and takes the first voice candidate that exists. Nothing
// is cached here, so a new search sees files added since the last one.
constexpr const char* kSection = "IRIELTTS";
constexpr const char* kDefaultBase = "portug";
constexpr const char* kOwnVoicesFolder = "/mbrola/";

// The path need not exist: "." and ".." are resolved by text alone, without following links. If
// the current folder cannot be had, the path comes back as given.
std::string absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

}  // namespace

IrielPlaces IrielPlaces::installed() {
  return {soundSetFolder(), {"/usr/share/mbrola", "/usr/local/share/mbrola"}};
}

std::string languageFolder(const std::string& dir, const std::string& base,
                           const IrielPlaces& places) {
  std::string folder = folderWithSlash(dir.empty() ? places.engineFolder : dir);
  // Only the rules file decides, and the subfolder is not checked in turn.
  if (!fileExists(folder + base + ".nrl")) folder += "irieltts/";
  return folder;
}

std::vector<std::string> voiceCandidates(const std::string& name, const IrielPlaces& places) {
  const std::string local = localPath(name);
  // The test comes after localPath, so a name written with "\" counts as a path too. Such a path
  // is the only candidate, with no fallback to the folders.
  if (local.find('/') != std::string::npos) return {absolute(local)};
  std::vector<std::string> paths{places.engineFolder + "/" + local,
                                 places.engineFolder + "/irieltts/" + local};
  for (const std::string& folder : places.mbrolaFolders) {
    // For "br4" in /usr/share/mbrola this gives /usr/share/mbrola/br4/br4, then
    // /usr/share/mbrola/br4.
    paths.push_back(folder + "/" + local + "/" + local);
    paths.push_back(folder + "/" + local);
  }
  paths.push_back(places.engineFolder + kOwnVoicesFolder + local);
  for (std::string& path : paths)
    path = absolute(path);
  return paths;
}

IrielSettings readIrielSettings(Settings& settings) {
  IrielSettings read;
  read.voiceName = settings.readSettingDefault(kSection, "MBROLA_DB", kDefaultVoiceName);
  read.dir = settings.readSetting(kSection, "DIR");
  read.base = std::string(trimBlanks(settings.readSetting(kSection, "BASE")));
  // A BASE of blanks only is empty after trimming and takes the default as well.
  if (read.base.empty()) read.base = kDefaultBase;
  return read;
}

IrielFiles findIrielFiles(const IrielSettings& settings, const IrielPlaces& places) {
  IrielFiles files;
  files.voiceName = settings.voiceName;
  files.language =
      LanguageFiles::named(languageFolder(settings.dir, settings.base, places), settings.base);
  // The order of the candidates is the order of preference: the first hit ends the search.
  for (const std::string& path : voiceCandidates(files.voiceName, places)) {
    if (fileExists(path)) {
      files.voicePath = path;
      break;
    }
  }
  // Named without a check that it exists, so whoever opens it must be ready for a failure.
  files.ownVoicePath = absolute(places.engineFolder + kOwnVoicesFolder + kDefaultVoiceName);
  return files;
}

}  // namespace celunova::tts
