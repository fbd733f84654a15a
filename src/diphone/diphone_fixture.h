// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the diphone voice (defined in diphone_fixture_test.cpp): a recording
// DiphoneOutput, a recording lookup observer and a small voice folder (database, rules, exceptions,
// letter sounds) written to a temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "diphone/diphone_lookup_observer.h"
#include "diphone/diphone_output.h"

namespace celunova::testing {

class RecordingOutput : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t> image, ImagePart part) override {
    images.emplace_back(image.begin(), image.end());
    parts.push_back(part);
    if (keyAfterImages > 0 && static_cast<int>(images.size()) >= keyAfterImages) key = true;
  }
  bool keyPending() override { return key; }
  void reportRun(std::string_view phonetics) override { runs.emplace_back(phonetics); }

  // All samples played, headers left out.
  std::vector<uint8_t> samples() const;

  std::vector<std::vector<uint8_t>> images;
  std::vector<ImagePart> parts;
  std::vector<std::string> runs;
  bool key = false;
  int keyAfterImages = 0;
};

struct LookupSeen {
  std::string name;
  DiphoneLookup result;
  size_t bytes;
  bool operator==(const LookupSeen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LookupSeen& l) {
  return out << l.name << "/" << static_cast<int>(l.result) << "/" << l.bytes;
}

class RecordingLookups final : public DiphoneLookupObserver {
 public:
  void lookedUp(std::string_view name, DiphoneLookup result, size_t bytes) override {
    seen.push_back({std::string(name), result, bytes});
  }
  std::vector<LookupSeen> seen;
};

struct TestUnit {
  std::string name;
  uint16_t length;
  uint8_t value;  // every sample of the recording
};

// A fresh folder under the system's temporary folder, removed at the end.
class TestVoiceFolder {
 public:
  TestVoiceFolder();
  ~TestVoiceFolder();
  std::string path() const { return path_.string(); }
  void writeDatabase(std::vector<TestUnit> units) const;
  void writeFile(const std::string& name, const std::string& text) const;
  // A letter sound "_NN.wav": 8-bit mono samples of one value.
  void writeLetterSound(const std::string& name, size_t length, uint8_t value) const;

 private:
  std::filesystem::path path_;
};

}  // namespace celunova::testing
