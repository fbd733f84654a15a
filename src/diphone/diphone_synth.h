// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in voice for words: turns runs of letters into diphone phonetics
// (rules, exceptions, stress) and speaks phonetic strings by joining the
// recordings of the diphone database into 8-bit 11025 Hz wave images, which
// it hands to a DiphoneOutput (see diphone_output.h). One DiphoneSynth serves
// the speech layer; it owns the rules, the exceptions, the database and the
// image, and is used from the main thread only.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "diphone/diphone_database.h"
#include "diphone/diphone_exceptions.h"
#include "diphone/diphone_image.h"
#include "diphone/diphone_lookup_observer.h"
#include "diphone/diphone_output.h"
#include "diphone/diphone_rules.h"

namespace celunova {

class Settings;

// What `diphoneSpeak` does with the groups "_," "_." "_:" "_;".
enum class DiphonePunctuation { kPauses, kLetterSounds };

class DiphoneSynth {
 public:
  static constexpr const char* kDatabaseName = "DIFONES2";

  explicit DiphoneSynth(DiphoneOutput& output);

  // 0 success, 1 database or folders missing, 2 rules or exceptions missing.
  // Folders come from [TRADUTOR] dirLetras and DIRDIFONES.
  int diphoneOpen(Settings& settings);
  int openFolders(const std::string& lettersFolder, const std::string& diphoneFolder);
  void diphoneClose();
  // Bytes: cut from unstressed units, the least a cut leaves, pause between words.
  void diphoneSetTiming(int cut, int minimum, int wordPause);

  std::string textToDiphonePhonetics(std::string_view text) const;
  void diphoneSpeak(std::string_view phonetics,
                    DiphonePunctuation punctuation = DiphonePunctuation::kPauses);

  bool isOpen() const { return image_.has_value(); }
  const std::string& lettersFolder() const { return lettersFolder_; }
  const std::string& diphoneFolder() const { return diphoneFolder_; }
  // The folder or file the last open failed on (empty after a good open).
  const std::string& unreadable() const { return unreadable_; }
  // Every database lookup goes to the observer; nullptr: none.
  void setLookupObserver(DiphoneLookupObserver* observer) { observer_ = observer; }

 private:
  void speakGroup(std::string_view group, double scale);
  void nameGroup(std::string_view group, double scale);
  void lookup(const std::string& name, int mode, double scale, int depth = 0);
  size_t addUnit(std::span<const uint8_t> samples, size_t nameLength, int mode, double scale);
  void report(std::string_view name, DiphoneLookup result, size_t bytes = 0) const;

  DiphoneOutput& output_;
  DiphoneRules rules_;
  DiphoneExceptions exceptions_;
  DiphoneDatabase database_;
  std::optional<DiphoneImage> image_;
  std::string lettersFolder_;
  std::string diphoneFolder_;
  std::string unreadable_;
  int cut_ = 400;
  int minimum_ = 0;
  int wordPause_ = 100;
  int mode_ = 1;  // 1 before the stressed vowel of a word, 2 on it, 0 after it
  std::minstd_rand noise_;
  DiphoneLookupObserver* observer_ = nullptr;
};

}  // namespace celunova
