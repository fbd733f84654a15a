// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/voice_database.h"

#include <fstream>
#include <iterator>
#include <tuple>
#include <unordered_set>

#include "mbrola/voice_file.h"

namespace celunova {
namespace {

// Loads a diphone voice and answers lookups on it. open reads a file whole and passes its bytes to
// parse, which decodes them and gives the result to assign. assign checks the content, builds a
// table from phone pairs to units and only then replaces the voice held, so a failed load leaves
// the earlier one as it was. The lookups lean on those checks: recording and marks cut their spans
// without testing the bounds again.
constexpr size_t kMaxFileBytes = size_t{512} << 20;
constexpr size_t kMaxPhoneName = 15;
constexpr size_t kMaxPhones = 255;

bool validName(const std::string& name) {
  if (name.empty() || name.size() > kMaxPhoneName || name[0] == ';' || name[0] == '#') {
    return false;
  }
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

bool checkPhones(const VoiceData& d, std::string& error) {
  if (d.phones.size() > kMaxPhones) {
    error = "voice database with " + std::to_string(d.phones.size()) + " phones";
    return false;
  }
  std::unordered_set<std::string> seen;
  for (const std::string& name : d.phones) {
    if (!validName(name)) {
      error = "bad phone name in the voice database";
      return false;
    }
    if (!seen.insert(name).second) {
      error = "phone '" + name + "' twice in the voice database";
      return false;
    }
  }
  if (!seen.contains(std::string(kPausePhone))) {
    error = "voice database without the pause phone '_'";
    return false;
  }
  return true;
}

bool checkMarks(const VoiceData& d, const VoiceUnit& u) {
  // The sum is taken in 64 bits: in 32 bits, firstMark 0xFFFFFFFF with two marks would wrap to 1
  // and could pass.
  if (uint64_t{u.firstMark} + u.markCount > d.marks.size()) return false;
  for (uint32_t k = 0; k < u.markCount; ++k) {
    const VoiceMark& m = d.marks[u.firstMark + k];
    if (m.position >= u.sampleCount) return false;
    if (k > 0 && m.position <= d.marks[u.firstMark + k - 1].position) return false;
  }
  return true;
}

bool checkUnits(const VoiceData& d, std::string& error) {
  for (size_t i = 0; i < d.units.size(); ++i) {
    const VoiceUnit& u = d.units[i];
    const std::string which = "unit " + std::to_string(i) + " of the voice database";
    if (u.left >= d.phones.size() || u.right >= d.phones.size()) {
      error = which + " names a phone it does not have";
      return false;
    }
    // Equal neighbours are refused too, so a pair of phones has at most one unit and assign never
    // overwrites a table entry.
    if (i > 0 && std::tie(d.units[i - 1].left, d.units[i - 1].right) >= std::tie(u.left, u.right)) {
      error = which + " out of order";
      return false;
    }
    // Equal values pass, so either half of a unit may be empty, and end may equal sampleCount.
    if (uint64_t{u.firstSample} + u.sampleCount > d.samples.size() || u.start > u.boundary ||
        u.boundary > u.end || u.end > u.sampleCount) {
      error = which + " reaches outside its samples";
      return false;
    }
    if (!checkMarks(d, u)) {
      error = which + " has pitch marks out of order or outside it";
      return false;
    }
  }
  return true;
}

}  // namespace

bool VoiceDatabase::open(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the voice database " + path;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) {
    error = "voice database " + path + " is not a file of a sensible size";
    return false;
  }
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot read the voice database " + path;
    return false;
  }
  return parse(bytes, error);
}

bool VoiceDatabase::parse(std::span<const uint8_t> bytes, std::string& error) {
  VoiceData data;
  return decodeVoice(bytes, data, error) && assign(std::move(data), error);
}

bool VoiceDatabase::assign(VoiceData data, std::string& error) {
  if (data.sampleRate < 8000 || data.sampleRate > 48000) {
    error = "voice database sample rate " + std::to_string(data.sampleRate) + " not supported";
    return false;
  }
  if (data.defaultPitch < 50 || data.defaultPitch > 800) {
    error = "voice database default pitch " + std::to_string(data.defaultPitch) + " Hz";
    return false;
  }
  // These run before the table is built: its indices need left and right below n, and the search
  // for the pause ends only because the name is known to be there.
  if (!checkPhones(data, error) || !checkUnits(data, error)) return false;
  const size_t n = data.phones.size();
  // One row per left phone: with three phones, the pair (1, 2) is at 1 * 3 + 2 = 5.
  std::vector<int32_t> unitAt(n * n, -1);
  for (size_t i = 0; i < data.units.size(); ++i)
    unitAt[data.units[i].left * n + data.units[i].right] = static_cast<int32_t>(i);
  uint16_t pause = 0;
  while (data.phones[pause] != kPausePhone)
    ++pause;
  if (unitAt[pause * n + pause] < 0) {
    error = "voice database without the silence unit '_-_'";
    return false;
  }
  // Every refusal lies above, so the three members change together; pointers and spans into the
  // earlier voice end here.
  data_ = std::move(data);
  unitAt_ = std::move(unitAt);
  pause_ = pause;
  return true;
}

void VoiceDatabase::clear() {
  data_ = VoiceData();
  unitAt_.clear();
  pause_ = 0;
}

std::optional<uint16_t> VoiceDatabase::phone(std::string_view name) const {
  for (size_t i = 0; i < data_.phones.size(); ++i) {
    if (data_.phones[i] == name) return static_cast<uint16_t>(i);
  }
  return std::nullopt;
}

const VoiceUnit* VoiceDatabase::unit(uint16_t left, uint16_t right) const {
  const size_t n = data_.phones.size();
  // After clear, n is 0 and this test keeps the empty table from being read.
  if (left >= n || right >= n) return nullptr;
  const int32_t at = unitAt_[left * n + right];
  return at < 0 ? nullptr : &data_.units[static_cast<size_t>(at)];
}

std::span<const int16_t> VoiceDatabase::recording(const VoiceUnit& unit) const {
  // The unit must be one of this voice, since only those had their range checked against
  // data_.samples.
  return std::span(data_.samples).subspan(unit.firstSample, unit.sampleCount);
}

std::span<const VoiceMark> VoiceDatabase::marks(const VoiceUnit& unit) const {
  return std::span(data_.marks).subspan(unit.firstMark, unit.markCount);
}

}  // namespace celunova
