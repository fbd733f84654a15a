// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_fixture.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

#include "diphone/diphone_database.h"
#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"

namespace celunova::testing {
namespace {

// Makes the files of a small test voice and joins up the samples a test output has recorded. The
// database and letter sound writers build their bytes in memory and pass them to writeBytes;
// everything lands in the folder that the constructor creates and the destructor removes.
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::vector<uint8_t> RecordingOutput::samples() const {
  std::vector<uint8_t> all;
  for (const auto& image : images)
    all.insert(all.end(), image.begin() + kDiphoneHeaderSize, image.end());
  return all;
}

TestVoiceFolder::TestVoiceFolder() {
  static std::atomic<int> serial{0};
  // The process id keeps parallel test processes apart, and the counter keeps folders within one
  // process apart.
  path_ = std::filesystem::temp_directory_path() /
          ("celunova-voice-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(path_);
}

TestVoiceFolder::~TestVoiceFolder() {
  // With an error_code, a file system error is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestVoiceFolder::writeDatabase(std::vector<TestUnit> units) const {
  // DiphoneDatabase::find needs the index sorted by name, so tests may list their units in any
  // order.
  std::sort(units.begin(), units.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<uint8_t> index;
  std::vector<uint8_t> data;
  for (const TestUnit& unit : units) {
    // The offset is the data size before this unit is appended: units of 3 and 5 samples get
    // offsets 0 and 3.
    writeDiphoneIndexRecord({unit.name, unit.length, static_cast<uint32_t>(data.size())}, index);
    data.insert(data.end(), unit.length, unit.value);
  }
  writeBytes(path_ / (std::string(DiphoneSynth::kDatabaseName) + ".IND"), index);
  writeBytes(path_ / (std::string(DiphoneSynth::kDatabaseName) + ".DIF"), data);
}

void TestVoiceFolder::writeFile(const std::string& name, const std::string& text) const {
  std::ofstream(path_ / name, std::ios::binary) << text;
}

void TestVoiceFolder::writeLetterSound(const std::string& name, size_t length,
                                       uint8_t value) const {
  std::vector<uint8_t> file(kDiphoneHeaderSize);
  // The header goes in before the samples are appended, because the insertion may move the
  // vector's storage.
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(file.data(), kDiphoneHeaderSize),
                         static_cast<uint32_t>(length));
  file.insert(file.end(), length, value);
  writeBytes(path_ / (name + ".wav"), file);
}

}  // namespace celunova::testing
