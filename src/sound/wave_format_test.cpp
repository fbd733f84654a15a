// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave_format.h"

#include <gtest/gtest.h>

#include <string>

namespace celunova {
namespace {

// Checks the header writer against a full list of expected bytes, and the parser against small
// files that riff() builds as strings, which the cases then cut or alter. bytesOf turns such a
// string into the bytes parseWave takes.
std::vector<uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>(v >> (8 * i));
}

// A RIFF file with a format body of `formatLength` bytes, extra chunks, then data.
std::string riff(const std::string& extraChunks, const std::string& data,
                 uint32_t formatLength = 16, const char* dataName = "data") {
  std::string s = "RIFF";
  // The RIFF length can stay 0, since parseWave does not look at it.
  put32(s, 0);
  s += "WAVEfmt ";
  put32(s, formatLength);
  // Byte i of the body lands at offset 20 + i of the file, so body[14] is byte 34, where parseWave
  // reads the bits.
  std::string body(formatLength, '\0');
  body[0] = 1;
  body[2] = 1;       // mono
  body[4] = '\x11';  // 11025 = 0x2B11
  body[5] = '\x2B';
  body[14] = 8;  // bits
  s += body + extraChunks + dataName;
  put32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

TEST(WaveFormat, HeaderMatchesTheSuiteTemplate) {
  std::vector<uint8_t> image(kWaveHeaderSize);
  makeWaveHeader(image, 1000, 16000, 1, 16);
  // Low bytes come first: the RIFF length 1036 is 0x040C, the rate 16000 is 0x3E80, and 16000 * 2
  // = 32000 bytes per second is 0x7D00.
  const std::vector<uint8_t> expected = {'R',  'I',  'F', 'F', 0x0C, 0x04, 0, 0, 'W', 'A', 'V', 'E',
                                         'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                         0x80, 0x3E, 0,   0,   0x00, 0x7D, 0, 0, 1,   0,   16,  0,
                                         'd',  'a',  't', 'a', 0xE8, 0x03, 0, 0};
  EXPECT_EQ(image, expected);
}

TEST(WaveFormat, ParsesChunksAndRejectsBrokenFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    // Offsets count from the start of the file: 20 + 16 + 8 = 44 for a plain one, 12 more after
    // the LIST chunk, 2 more with an 18-byte format body.
    size_t offset, available;
  } cases[] = {
      {"plain", riff("", "abc"), true, 44, 3},
      {"LIST chunk skipped", riff(std::string("LIST\x04\0\0\0info", 12), "xy"), true, 56, 2},
      {"names without case", riff("", "z", 16, "DATA"), true, 44, 1},
      {"longer format body", riff("", "q", 18), true, 46, 1},
      {"data shorter than its header says", riff("", "abc").substr(0, 45), true, 44, 1},
      {"no data chunk", riff(std::string("LIST\x04\0\0\0info", 12), "").substr(0, 52), false, 0, 0},
      {"chunk longer than the file", riff(std::string("LIST\xFF\0\0\0in", 10), ""), false, 0, 0},
      {"format body too short", riff("", "a", 14), false, 0, 0},
      {"not RIFF", "RIFX" + riff("", "a").substr(4), false, 0, 0},
      {"truncated header", riff("", "a").substr(0, 18), false, 0, 0},
  };
  for (const Case& c : cases) {
    WaveData wave;
    const std::vector<uint8_t> b = bytesOf(c.bytes);
    EXPECT_EQ(parseWave(b, wave), c.ok) << c.what;
    // parseWave sets the offset and available bytes only once it finds the data chunk, so a
    // refused file has none to compare.
    if (!c.ok) continue;
    EXPECT_EQ(wave.offset, c.offset) << c.what;
    EXPECT_EQ(wave.available, c.available) << c.what;
    EXPECT_EQ(wave.format, (WaveFormat{11025, 8, 1})) << c.what;
  }
}

TEST(WaveFormat, RefusesFormatsTheDeviceCannotTake) {
  std::string s = riff("", "a");
  // The high byte at 23 is already 0, so clearing this one makes the whole channel count 0.
  s[22] = 0;  // no channels
  WaveData wave;
  EXPECT_FALSE(parseWave(bytesOf(s), wave));
  s = riff("", "a");
  s[34] = 12;  // 12-bit samples
  EXPECT_FALSE(parseWave(bytesOf(s), wave));
}

}  // namespace
}  // namespace celunova
