// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Iriel engine finds its files, from the [IRIELTTS] settings:
// MBROLA_DB names the voice database (default "br4", written into the file
// when missing), DIR the folder of the language files (default the engine
// folder; its "irieltts" subfolder when the rules are not there), BASE their
// base name (default "portug"). The engine folder is the sound set's
// (share/celunova): our synthesizer is part of the program, so there is no
// library to look for.
#pragma once

#include <string>
#include <vector>

#include "tts/tts_front_end.h"

namespace celunova {
class Settings;
}

namespace celunova::tts {

struct IrielPlaces {
  std::string engineFolder;                // without a trailing "/"
  std::vector<std::string> mbrolaFolders;  // where MBROLA voice packages put their databases
  // share/celunova beside the program; /usr/share/mbrola, /usr/local/share/mbrola.
  static IrielPlaces installed();
};

// The [IRIELTTS] settings, read once.
struct IrielSettings {
  std::string voiceName;  // MBROLA_DB
  std::string dir;        // DIR as written
  std::string base;       // BASE, "portug" when empty
};

struct IrielFiles {
  LanguageFiles language;
  std::string voiceName;  // MBROLA_DB
  // The configured database, or empty when none of its places holds it.
  std::string voicePath;
  // Our own voice, spoken when the configured one cannot be.
  std::string ownVoicePath;
};

inline constexpr const char* kDefaultVoiceName = "br4";

// Writes MBROLA_DB's default into the file when it is missing.
IrielSettings readIrielSettings(Settings& settings);
// Searches the folders, as they are now.
IrielFiles findIrielFiles(const IrielSettings& settings, const IrielPlaces& places);

// DIR with a trailing "/" (the engine folder's when empty), and "irieltts/"
// appended when DIR + BASE + ".nrl" does not exist.
std::string languageFolder(const std::string& dir, const std::string& base,
                           const IrielPlaces& places);

// The places a database name is looked for, in order: a name with a "/" is
// a path of its own; otherwise the engine folder, its "irieltts" subfolder,
// each MBROLA folder (NAME/NAME, then NAME), and our own voices' folder.
// All absolute, so that none can pass for an option of the mbrola program.
std::vector<std::string> voiceCandidates(const std::string& name, const IrielPlaces& places);

}  // namespace celunova::tts
