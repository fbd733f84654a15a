// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/voice_file.h"

#include <algorithm>

#include "mbrola/crc32.h"

namespace celunova {
namespace {

// Turns a voice into the bytes of its file and back. encodeVoice appends the fields through
// Writer, and decodeVoice takes them in the same order through Reader, so a field added to one
// needs the same place in the other and in the size constants. decodeVoice fills a voice of its
// own and moves it to the caller only once the length and the checksum agree; on failure the
// caller's voice is untouched.
constexpr size_t kHeaderSize = 8 + 2 + 4 + 2 + 2 + 4 + 4 + 4;
constexpr size_t kUnitSize = 2 + 2 + 7 * 4;
// The top bit of a mark's word, which leaves 31 bits for the position: a voiced mark at 20 is
// stored as 0x80000014.
constexpr uint32_t kVoicedBit = 0x80000000u;

class Writer {
 public:
  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  std::vector<uint8_t> bytes;
};

// Reads forward through the bytes; a read past the end fails once and for all.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool take(size_t n) {
    // at_ never passes the size, so the difference cannot wrap, as at_ + n could for a large n.
    // After a failure the reads give 0 and at_ stays put, so a caller may read several values and
    // ask ok() once.
    if (!ok_ || bytes_.size() - at_ < n) return ok_ = false;
    return true;
  }
  uint8_t u8() { return take(1) ? bytes_[at_++] : 0; }
  uint16_t u16() {
    // Read in a statement of its own, because the operands of | may be evaluated in either order.
    const uint16_t low = u8();
    return static_cast<uint16_t>(low | u8() << 8);
  }
  uint32_t u32() {
    const uint32_t low = u16();
    return low | static_cast<uint32_t>(u16()) << 16;
  }
  size_t at() const { return at_; }
  bool ok() const { return ok_; }
  size_t left() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

std::vector<uint8_t> encodeVoice(const VoiceData& voice) {
  Writer w;
  for (const char c : kVoiceMagic)
    w.u8(static_cast<uint8_t>(c));
  w.u16(kVoiceVersion);
  w.u32(voice.sampleRate);
  w.u16(voice.defaultPitch);
  w.u16(static_cast<uint16_t>(voice.phones.size()));
  w.u32(static_cast<uint32_t>(voice.units.size()));
  w.u32(static_cast<uint32_t>(voice.marks.size()));
  w.u32(static_cast<uint32_t>(voice.samples.size()));
  for (const std::string& phone : voice.phones) {
    w.u8(static_cast<uint8_t>(phone.size()));
    for (const char c : phone)
      w.u8(static_cast<uint8_t>(c));
  }
  for (const VoiceUnit& u : voice.units) {
    w.u16(u.left);
    w.u16(u.right);
    for (const uint32_t v :
         {u.firstSample, u.sampleCount, u.start, u.boundary, u.end, u.firstMark, u.markCount})
      w.u32(v);
  }
  for (const VoiceMark& m : voice.marks)
    w.u32(m.position | (m.voiced ? kVoicedBit : 0));
  for (const int16_t s : voice.samples)
    w.u16(static_cast<uint16_t>(s));
  // The checksum is computed before u32 appends it, so it covers the magic and all that follows up
  // to here.
  w.u32(crc32(w.bytes));
  // bytes is a member of w, so a plain return would copy it.
  return std::move(w.bytes);
}

bool decodeVoice(std::span<const uint8_t> bytes, VoiceData& voice, std::string& error) {
  if (bytes.size() < kHeaderSize + 4 || !std::equal(kVoiceMagic, kVoiceMagic + 8, bytes.begin(),
                                                    [](char a, uint8_t b) { return a == b; })) {
    error = "not a voice database";
    return false;
  }
  Reader r(bytes.subspan(8));
  if (const uint16_t version = r.u16(); version != kVoiceVersion) {
    error = "voice database version " + std::to_string(version) + "; this program reads " +
            std::to_string(kVoiceVersion);
    return false;
  }
  VoiceData v;
  v.sampleRate = r.u32();
  v.defaultPitch = r.u16();
  const uint16_t phoneCount = r.u16();
  const uint32_t unitCount = r.u32();
  const uint32_t markCount = r.u32();
  const uint32_t sampleCount = r.u32();
  // The counts must fit the file before anything is allocated for them.
  const uint64_t fixed = uint64_t{unitCount} * kUnitSize + uint64_t{markCount} * 4 +
                         uint64_t{sampleCount} * 2 + 4 + phoneCount;
  // Four units, 12 marks, 240 samples and two phones need at least 4 * 32 + 12 * 4 + 240 * 2 + 4 +
  // 2 = 662 bytes. Only the length byte of each name is counted, so a file that passes may still
  // end too early; the reader notices that.
  if (fixed > r.left()) {
    error = "voice database truncated: " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  for (uint16_t i = 0; i < phoneCount && r.ok(); ++i) {
    const uint8_t length = r.u8();
    std::string name;
    for (uint8_t k = 0; k < length && r.ok(); ++k)
      name.push_back(static_cast<char>(r.u8()));
    v.phones.push_back(std::move(name));
  }
  v.units.resize(r.ok() ? unitCount : 0);
  for (VoiceUnit& u : v.units) {
    u.left = r.u16();
    u.right = r.u16();
    for (uint32_t* field : {&u.firstSample, &u.sampleCount, &u.start, &u.boundary, &u.end,
                            &u.firstMark, &u.markCount})
      *field = r.u32();
  }
  v.marks.resize(r.ok() ? markCount : 0);
  for (VoiceMark& m : v.marks) {
    const uint32_t word = r.u32();
    m.position = word & ~kVoicedBit;
    m.voiced = (word & kVoicedBit) != 0;
  }
  v.samples.resize(r.ok() ? sampleCount : 0);
  for (int16_t& s : v.samples)
    s = static_cast<int16_t>(r.u16());
  // Taken before the stored checksum is read, which moves the reader on; the 8 is for the magic,
  // which the reader's span leaves out.
  const size_t checked = 8 + r.at();
  const uint32_t stored = r.u32();
  if (!r.ok()) {
    error = "voice database truncated: " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  if (r.left() != 0) {
    error = "voice database has " + std::to_string(r.left()) + " bytes after its end";
    return false;
  }
  if (crc32(bytes.first(checked)) != stored) {
    error = "voice database damaged (checksum)";
    return false;
  }
  voice = std::move(v);
  return true;
}

}  // namespace celunova
