// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_fixture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>

#include <unistd.h>

#include "diphone/diphone_database.h"
#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"

namespace celunova::testing {
namespace {

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::vector<uint8_t> pulseTrain(size_t periods, size_t period) {
  std::vector<uint8_t> out;
  for (size_t p = 0; p < periods; ++p) {
    for (size_t k = 0; k < period; ++k) {
      const double t = static_cast<double>(k);
      const double ring = 90 * std::exp(-t / 12) * std::sin(2 * M_PI * t / 20) *
                          std::sin(M_PI * t / static_cast<double>(period));
      out.push_back(static_cast<uint8_t>(std::lround(128 + ring)));
    }
  }
  return out;
}

std::vector<uint8_t> RecordingOutput::samples() const {
  std::vector<uint8_t> all;
  for (const auto& image : images)
    all.insert(all.end(), image.begin() + kDiphoneHeaderSize, image.end());
  return all;
}

TestVoiceFolder::TestVoiceFolder() {
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          ("celunova-voice-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(path_);
}

TestVoiceFolder::~TestVoiceFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestVoiceFolder::writeDatabase(std::vector<TestUnit> units) const {
  std::sort(units.begin(), units.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<uint8_t> index;
  std::vector<uint8_t> data;
  for (const TestUnit& unit : units) {
    if (unit.waveform.empty()) {
      writeDiphoneIndexRecord({unit.name, unit.length, static_cast<uint32_t>(data.size())}, index);
      data.insert(data.end(), unit.length, unit.value);
    } else {
      writeDiphoneIndexRecord({unit.name, static_cast<uint16_t>(unit.waveform.size()),
                               static_cast<uint32_t>(data.size())},
                              index);
      data.insert(data.end(), unit.waveform.begin(), unit.waveform.end());
    }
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
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(file.data(), kDiphoneHeaderSize),
                         static_cast<uint32_t>(length));
  file.insert(file.end(), length, value);
  writeBytes(path_ / (name + ".wav"), file);
}

}  // namespace celunova::testing
