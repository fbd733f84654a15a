// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_database.h"

#include <gtest/gtest.h>

#include "diphone/diphone_wave.h"

namespace celunova {
namespace {

// Checks the index format, the clamped lookups, the wave reader and the wave header against bytes
// put together by hand. record builds index records without the production writer, so a mistake
// shared by writer and parser would still show. chunk, format and riff nest in the same way to
// make small wave files, including malformed ones.
std::vector<uint8_t> record(uint8_t nameLength, std::string name, uint16_t length,
                            uint32_t offset) {
  // The length byte is given apart from the name, so that a test can make the two disagree.
  std::vector<uint8_t> r{nameLength};
  name.resize(8, ' ');
  r.insert(r.end(), name.begin(), name.end());
  r.push_back(static_cast<uint8_t>(length));
  r.push_back(static_cast<uint8_t>(length >> 8));
  for (int i = 0; i < 4; ++i)
    r.push_back(static_cast<uint8_t>(offset >> (8 * i)));
  return r;
}

TEST(DiphoneDatabaseTest, ReadsFifteenByteRecords) {
  std::vector<uint8_t> index;
  // The bytes of 0x0102 and 0x01020304 all differ within each value, so reading them in the wrong
  // order changes the result.
  for (const auto& r : {record(2, "$A", 3, 0), record(8, "$KACIRCX", 0x0102, 0x01020304),
                        record(200, "$LONGNAM", 1, 2)}) {
    index.insert(index.end(), r.begin(), r.end());
  }
  // 14 bytes is one short of a record, the longest tail that must still be ignored.
  index.insert(index.end(), 14, 0);  // a partial record at the end is not a record
  const auto units = parseDiphoneIndex(index);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].name, "$A");
  EXPECT_EQ(units[0].length, 3);
  EXPECT_EQ(units[1].name, "$KACIRCX");
  EXPECT_EQ(units[1].length, 0x0102);
  EXPECT_EQ(units[1].offset, 0x01020304u);
  EXPECT_EQ(units[2].name, "$LONGNAM");  // a length over 8 reads the 8 bytes there are

  // Writing the parsed record back must give the same 15 bytes, which ties the writer to the
  // parser.
  std::vector<uint8_t> written;
  writeDiphoneIndexRecord(units[1], written);
  EXPECT_EQ(written, record(8, "$KACIRCX", 0x0102, 0x01020304));
}

TEST(DiphoneDatabaseTest, RecordingsNeverReachPastTheSampleFile) {
  DiphoneDatabase database;
  // The names are listed in sorted order because assign keeps the order it is given and find
  // depends on it.
  database.assign({{"$A", 3, 0}, {"$B", 10, 5}, {"$C", 4, 100}, {"$D", 2, 6}},
                  {1, 2, 3, 4, 5, 6, 7, 8});
  struct Case {
    const char* name;
    std::vector<uint8_t> samples;
  } cases[] = {
      {"$A", {1, 2, 3}},
      {"$B", {6, 7, 8}},  // cut at the end of the file
      {"$C", {}},         // starts past the end
      {"$D", {7, 8}},
  };
  for (const Case& c : cases) {
    const auto found = database.find(c.name);
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(found->begin(), found->end()), c.samples) << c.name;
  }
  // "$E" sorts after the last entry, so the search ends at the end of the index. "$" and the empty
  // name sort before "$A", so the search stops at "$A" and only the comparison of names rejects
  // it.
  EXPECT_FALSE(database.find("$E"));
  EXPECT_FALSE(database.find("$"));
  EXPECT_FALSE(database.find(""));
}

// The declared size goes into the chunk header whatever the body holds, so a case can announce 999
// bytes and supply 3.
std::vector<uint8_t> chunk(const char* id, std::vector<uint8_t> body, size_t declared) {
  std::vector<uint8_t> c(id, id + 4);
  for (int i = 0; i < 4; ++i)
    c.push_back(static_cast<uint8_t>(declared >> (8 * i)));
  c.insert(c.end(), body.begin(), body.end());
  return c;
}

// A 16-byte PCM format body: tag 1, channels, 11025 (0x2B11) as both sample rate and byte rate,
// block size 1, bits. Only channels and bits vary, so a rejected stereo or 16-bit case is down to
// those fields.
std::vector<uint8_t> format(uint16_t channels, uint16_t bits) {
  return {1, 0, static_cast<uint8_t>(channels), 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0,
          1, 0, static_cast<uint8_t>(bits),     0};
}

// The size after the tag stays 0 in every file, so the cases that expect samples also require the
// reader not to rely on it.
std::vector<uint8_t> riff(std::initializer_list<std::vector<uint8_t>> chunks,
                          const char* tag = "RIFF") {
  std::vector<uint8_t> file{static_cast<uint8_t>(tag[0]),
                            static_cast<uint8_t>(tag[1]),
                            static_cast<uint8_t>(tag[2]),
                            static_cast<uint8_t>(tag[3]),
                            0,
                            0,
                            0,
                            0,
                            'W',
                            'A',
                            'V',
                            'E'};
  for (const auto& c : chunks)
    file.insert(file.end(), c.begin(), c.end());
  return file;
}

TEST(DiphoneWaveTest, LetterSoundSamples) {
  const std::vector<uint8_t> data{10, 20, 30};
  // The LIST chunk declares 3 bytes but carries 4, so the reader must step over the pad byte to
  // find the data chunk. The junk chunk declares nearly 4 GB with no body; the expected result is
  // no samples, not a position that wraps round.
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    size_t max;
    std::vector<uint8_t> samples;
  } cases[] = {
      {"plain", riff({chunk("fmt ", format(1, 8), 16), chunk("data", data, 3)}), 100, data},
      {"list chunk, odd size, padded",
       riff({chunk("fmt ", format(1, 8), 16), chunk("LIST", {1, 2, 3, 0}, 3),
             chunk("data", data, 3)}),
       100, data},
      {"lower case ids", riff({chunk("fmt ", format(1, 8), 16), chunk("DATA", data, 3)}, "riff"),
       100, data},
      {"at most max bytes",
       riff({chunk("fmt ", format(1, 8), 16), chunk("data", data, 3)}),
       2,
       {10, 20}},
      {"declared longer than the file",
       riff({chunk("fmt ", format(1, 8), 16), chunk("data", data, 999)}), 100, data},
      {"16-bit", riff({chunk("fmt ", format(1, 16), 16), chunk("data", data, 3)}), 100, {}},
      {"stereo", riff({chunk("fmt ", format(2, 8), 16), chunk("data", data, 3)}), 100, {}},
      {"no format", riff({chunk("data", data, 3)}), 100, {}},
      {"not RIFF",
       riff({chunk("fmt ", format(1, 8), 16), chunk("data", data, 3)}, "RIFX"),
       100,
       {}},
      {"short format", riff({chunk("fmt ", {1, 0, 1}, 3)}), 100, {}},
      {"huge chunk",
       riff({chunk("fmt ", format(1, 8), 16), chunk("junk", {}, 0xFFFFFFF0u)}),
       100,
       {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(waveDataSamples(c.file, c.max), c.samples) << c.what;
}

TEST(DiphoneWaveTest, HeaderOfAnImage) {
  std::array<uint8_t, kDiphoneHeaderSize> header{};
  // For 1000 samples the data size is 0x03E8 and the RIFF size is 1036, or 0x040C: the samples
  // plus the 36 header bytes that follow that field.
  writeDiphoneWaveHeader(header, 1000);
  const std::vector<uint8_t> expected{'R', 'I', 'F',  'F',  0x0C, 0x04, 0,    0,    'W',  'A', 'V',
                                      'E', 'f', 'm',  't',  ' ',  16,   0,    0,    0,    1,   0,
                                      1,   0,   0x11, 0x2B, 0,    0,    0x11, 0x2B, 0,    0,   1,
                                      0,   8,   0,    'd',  'a',  't',  'a',  0xE8, 0x03, 0,   0};
  EXPECT_EQ(std::vector<uint8_t>(header.begin(), header.end()), expected);
}

}  // namespace
}  // namespace celunova
