// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_synth.h"

#include <filesystem>

#include "diphone/diphone_phonetics.h"
#include "settings/settings.h"
#include "settings/suite_folder.h"

namespace celunova {
namespace {

// Opens the parts of the diphone voice and runs a phonetic string through it. openFolders loads
// database, rules and exceptions and creates the image last, so a voice counts as open only when
// all of them loaded. diphoneSpeak then cuts the string into groups with nextGroup, turns each
// into a pause or hands it to speakGroup, adds word pauses and finishes the image. mode_ carries
// the stress position from group to group until a '[' resets it.
constexpr size_t kMaxGroup = 40;
constexpr size_t kSplitAfter = 8;

bool isFolder(const std::string& path) {
  std::error_code error;
  // The error_code form reports a failure as false instead of throwing.
  return std::filesystem::is_directory(path, error);
}

// Pause in bytes for the punctuation groups, 0 for any other group.
size_t punctuationPause(std::string_view group) {
  // At 11025 one-byte samples a second, 4000 bytes last about 0.36 s and 8000 about 0.73 s.
  if (group.size() != 2 || group[0] != '_') return 0;
  switch (group[1]) {
    case ',':
      return 4000;
    case '.':
      return 8000;
    case ':':
      return 8000;
    case ';':
      return 6000;
    default:
      return 0;
  }
}

struct PhoneGroup {
  std::string text;
  char end = 0;  // what ended it: ' ', ']', '/' (a long group split), 0 (end of text)
};

// Collects the group that starts at i and moves i past it.
PhoneGroup nextGroup(std::string_view s, size_t& i) {
  PhoneGroup group;
  std::string& g = group.text;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == ']') {
      group.end = c;
      ++i;
      break;
    }
    if (c == '/') {
      // A slash within the first eight characters is dropped. A later one ends the group but is
      // not consumed; the next call starts on it with an empty group and skips it.
      if (g.size() > kSplitAfter) {
        group.end = c;
        break;
      }
      ++i;
    } else if (c == '_') {
      // A letter sound takes the next character with it, whatever it is.
      if (g.size() < kMaxGroup) g += c;
      if (++i < s.size() && g.size() < kMaxGroup) g += s[i];
      if (i < s.size()) ++i;
    } else if (c == '|') {
      // Replaces whatever the group had collected so far.
      g = "_TRACO";
      ++i;
    } else {
      if (g.size() < kMaxGroup) g += c;
      ++i;
    }
  }
  return group;
}

}  // namespace

DiphoneSynth::DiphoneSynth(DiphoneOutput& output) : output_(output) {}

int DiphoneSynth::diphoneOpen(Settings& settings) {
  std::string letters = settings.readSetting("TRADUTOR", "dirLetras");
  if (letters.empty()) letters = soundSetFolder() + "/letras";
  std::string diphones = settings.readSetting("TRADUTOR", "DIRDIFONES");
  if (diphones.empty()) diphones = soundSetFolder() + "/difones";
  return openFolders(letters, diphones);
}

int DiphoneSynth::openFolders(const std::string& lettersFolder, const std::string& diphoneFolder) {
  // Needed first, because loading rules adds to those already held.
  diphoneClose();
  lettersFolder_ = folderWithSlash(lettersFolder);
  diphoneFolder_ = folderWithSlash(diphoneFolder);
  const std::string base = diphoneFolder_ + kDatabaseName;
  const std::string rules = diphoneFolder_ + "regras.rgr";
  const std::string exceptions = diphoneFolder_ + "portug.exc";
  const auto fails = [this](const std::string& what, int code) {
    unreadable_ = what;
    return code;
  };
  if (!isFolder(lettersFolder_)) return fails(lettersFolder_, 1);
  if (!isFolder(diphoneFolder_)) return fails(diphoneFolder_, 1);
  if (!database_.open(base + ".IND", base + ".DIF")) {
    return fails(fileExists(base + ".IND") ? base + ".DIF" : base + ".IND", 1);
  }
  if (!rules_.load(rules)) return fails(rules, 2);
  if (!exceptions_.load(exceptions)) return fails(exceptions, 2);
  unreadable_.clear();
  image_.emplace(output_);
  return 0;
}

void DiphoneSynth::diphoneClose() {
  image_.reset();
  rules_.clear();
  exceptions_.clear();
  database_.close();
}

void DiphoneSynth::diphoneSetTiming(int cut, int minimum, int wordPause) {
  cut_ = cut;
  minimum_ = minimum;
  wordPause_ = wordPause;
}

std::string DiphoneSynth::textToDiphonePhonetics(std::string_view text) const {
  // The qualifier reaches the free function, which the member of the same name hides.
  return celunova::textToDiphonePhonetics(text, rules_, exceptions_);
}

void DiphoneSynth::diphoneSpeak(std::string_view s, DiphonePunctuation punctuation) {
  // Comes before the check for an open voice, so a closed one still reports its runs.
  output_.reportRun(s);
  if (!image_) return;
  image_->start();
  mode_ = 1;
  size_t i = 0;
  while (i < s.size() && !image_->stopped()) {
    if (s[i] == '[') {
      mode_ = 1;
      ++i;
    }
    PhoneGroup group = nextGroup(s, i);
    if (punctuation == DiphonePunctuation::kPauses) {
      if (const size_t pause = punctuationPause(group.text)) {
        group.text.clear();
        image_->addSilence(pause);
      }
    }
    speakGroup(group.text, 1.0);
    // No pause after a blank or at the end of the text: "[kA][kA]" gets one, "[kA kA]" none.
    if (group.end != ' ' && i < s.size()) {
      image_->addSilence(static_cast<size_t>(std::max(wordPause_, 0)));
    }
  }
  image_->finish();
}

void DiphoneSynth::report(std::string_view name, DiphoneLookup result, size_t bytes) const {
  if (observer_) observer_->lookedUp(name, result, bytes);
}

}  // namespace celunova
