// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/voice_database.h"

#include <gtest/gtest.h>

#include <functional>

#include "mbrola/crc32.h"
#include "mbrola/test_voice.h"
#include "mbrola/voice_file.h"

namespace celunova {
namespace {

// Tests the checksum against the well-known check value of CRC-32, then the loading of voices: a
// round trip, damaged bytes, senseless content and a missing file. The two tables of cases aim at
// the two stages of parse. Byte damage leaves the checksum unrepaired and is refused by
// decodeVoice, while changed content goes through encodeVoice again and so reaches the checks of
// VoiceDatabase. Each case works on its own copy of the voice and a new VoiceDatabase.
TEST(Crc32Test, KnownValue) {
  const std::string text = "123456789";
  EXPECT_EQ(crc32({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
}

TEST(VoiceDatabaseTest, ReadsWhatWasWritten) {
  const VoiceData written = test_voice::makeVoice();
  VoiceDatabase voice;
  std::string error;
  ASSERT_TRUE(voice.parse(encodeVoice(written), error)) << error;
  EXPECT_EQ(voice.sampleRate(), written.sampleRate);
  EXPECT_EQ(voice.defaultPitch(), written.defaultPitch);
  EXPECT_EQ(voice.data().phones, written.phones);
  EXPECT_EQ(voice.data().samples, written.samples);
  ASSERT_EQ(voice.data().marks.size(), written.marks.size());
  EXPECT_EQ(voice.data().marks[3].position, written.marks[3].position);
  const auto a = voice.phone("a");
  const auto s = voice.phone("s");
  // This asks whether the names were found, not what index they have, so index 0 would pass too.
  ASSERT_TRUE(a && s);
  const VoiceUnit* unit = voice.unit(*a, *s);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->left, *a);
  EXPECT_EQ(unit->right, *s);
  // Both phones exist here but no unit joins them, which must give nullptr rather than another
  // pair's unit.
  EXPECT_EQ(voice.unit(*voice.phone("m"), *s), nullptr);
  EXPECT_FALSE(voice.phone("q"));
  EXPECT_EQ(voice.phoneName(voice.pause()), "_");
}

// The bytes of a voice whose content was changed, with its checksum made right again.
std::vector<uint8_t> encodedWith(const std::function<void(VoiceData&)>& change) {
  VoiceData voice = test_voice::makeVoice();
  change(voice);
  return encodeVoice(voice);
}

TEST(VoiceDatabaseTest, RefusesDamagedFiles) {
  const std::vector<uint8_t> good = encodeVoice(test_voice::makeVoice());
  struct Case {
    const char* what;
    // The damage is aimed by the header's layout: byte 8 is the low byte of the version, and bytes
    // 16 to 29 hold the four counts, of phones, units, marks and samples. The 20 bytes left by the
    // header case are fewer than the 34 that decodeVoice asks for first.
    std::function<void(std::vector<uint8_t>&)> damage;
  } const kCases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"not a voice", [](auto& b) { b[0] = 'X'; }},
      {"other version", [](auto& b) { b[8] = 9; }},
      {"truncated in the header", [](auto& b) { b.resize(20); }},
      {"truncated in the samples", [](auto& b) { b.resize(b.size() / 2); }},
      {"last byte missing", [](auto& b) { b.pop_back(); }},
      {"bytes after the end", [](auto& b) { b.push_back(0); }},
      {"a sample changed", [](auto& b) { b[b.size() / 2] ^= 1; }},
      {"huge counts", [](auto& b) { std::fill(b.begin() + 16, b.begin() + 30, 0xFF); }},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    VoiceDatabase voice;
    std::string error;
    EXPECT_FALSE(voice.parse(bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // decodeVoice failed, so assign was not reached and the voice still has no phones.
    EXPECT_FALSE(voice.loaded()) << c.what;
  }
}

TEST(VoiceDatabaseTest, RefusesContentThatMakesNoSense) {
  struct Case {
    const char* what;
    // The changes lean on how makeVoice lays out its tables: one more sample or mark in the last
    // unit runs past the table only if that unit's range ends it. A second mark at 0 is out of
    // order whatever the first one is, since positions must rise strictly.
    std::function<void(VoiceData&)> change;
  } const kCases[] = {
      {"no pause phone", [](VoiceData& v) { v.phones[0] = "p"; }},
      {"a phone twice", [](VoiceData& v) { v.phones[2] = "a"; }},
      {"a blank in a name", [](VoiceData& v) { v.phones[1] = "a b"; }},
      {"a comment as a name", [](VoiceData& v) { v.phones[1] = ";a"; }},
      {"an empty name", [](VoiceData& v) { v.phones[1] = ""; }},
      {"sample rate", [](VoiceData& v) { v.sampleRate = 100; }},
      {"default pitch", [](VoiceData& v) { v.defaultPitch = 0; }},
      {"unit with a phone it lacks", [](VoiceData& v) { v.units.back().right = 9; }},
      {"units out of order", [](VoiceData& v) { std::swap(v.units[1], v.units[2]); }},
      {"recording past the samples", [](VoiceData& v) { v.units.back().sampleCount += 1; }},
      {"boundary after the end", [](VoiceData& v) { v.units[3].boundary = v.units[3].end + 1; }},
      {"end past the recording", [](VoiceData& v) { v.units[3].end = v.units[3].sampleCount + 1; }},
      {"marks past the table", [](VoiceData& v) { v.units.back().markCount += 1; }},
      {"mark outside its unit",
       [](VoiceData& v) { v.marks[v.units[4].firstMark].position = 99999; }},
      {"marks out of order", [](VoiceData& v) { v.marks[v.units[4].firstMark + 1].position = 0; }},
      {"no silence unit", [](VoiceData& v) { v.units.erase(v.units.begin()); }},
  };
  for (const Case& c : kCases) {
    VoiceDatabase voice;
    std::string error;
    EXPECT_FALSE(voice.parse(encodedWith(c.change), error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(VoiceDatabaseTest, MissingFile) {
  VoiceDatabase voice;
  std::string error;
  EXPECT_FALSE(voice.open("/nonexistent/celunova/br4", error));
  EXPECT_NE(error.find("/nonexistent/celunova/br4"), std::string::npos);
}

}  // namespace
}  // namespace celunova
