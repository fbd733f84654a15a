// SPDX-License-Identifier: GPL-3.0-or-later
// A diphone voice ready for synthesis: the file's content after every value
// was checked (indices, ranges, order of marks), with the lookups the
// synthesizer needs. Holds everything in memory; immutable once assigned.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mbrola/voice_data.h"

namespace celunova {

inline constexpr std::string_view kPausePhone = "_";

class VoiceDatabase {
 public:
  // Reads and checks a database file; false with a reason.
  bool open(const std::string& path, std::string& error);
  bool parse(std::span<const uint8_t> bytes, std::string& error);
  bool assign(VoiceData data, std::string& error);
  void clear();
  bool loaded() const { return !data_.phones.empty(); }

  uint32_t sampleRate() const { return data_.sampleRate; }
  uint16_t defaultPitch() const { return data_.defaultPitch; }
  uint16_t pause() const { return pause_; }
  std::optional<uint16_t> phone(std::string_view name) const;
  const std::string& phoneName(uint16_t phone) const { return data_.phones[phone]; }
  // The unit joining two phones, if the voice has it.
  const VoiceUnit* unit(uint16_t left, uint16_t right) const;
  std::span<const int16_t> recording(const VoiceUnit& unit) const;
  std::span<const VoiceMark> marks(const VoiceUnit& unit) const;
  const VoiceData& data() const { return data_; }

 private:
  VoiceData data_;
  std::vector<int32_t> unitAt_;  // left * phones + right -> unit index, -1 none
  uint16_t pause_ = 0;
};

}  // namespace celunova
