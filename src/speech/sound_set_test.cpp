// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sound set holds every file the program can ask for, each a
// plain 8-bit mono 11025 Hz wave with the 44-byte header: every word of the
// numbers, dates and times the speech layer says in recorded words.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <set>

#include "sound/wave_format.h"
#include "speech/date_time_words.h"
#include "speech/number_words.h"
#include "speech/speech_test_support.h"

namespace celunova {
namespace {

const std::string kLetters = testing::soundSetForTests() + "/letras/";
const std::string kProgram = testing::soundSetForTests() + "/celunova/";

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ASSERT returns from this helper and not from the test, so the calling loops go on and one
// run names all the files that fail. The offset and length checks together demand that samples
// fill the file from byte 44 to its end; 256 samples are about 23 ms.
void expectRecording(const std::string& path) {
  const std::vector<uint8_t> bytes = readFile(path);
  WaveData wave;
  ASSERT_TRUE(parseWave(bytes, wave)) << path;
  EXPECT_EQ(wave.format, (WaveFormat{11025, 8, 1})) << path;
  EXPECT_EQ(wave.offset, kWaveHeaderSize) << path;
  EXPECT_EQ(wave.available, bytes.size() - kWaveHeaderSize) << path;
  EXPECT_GE(wave.available, 256u) << path;
}

// Runs the real wording functions over many values and collects the file names they lead to. The
// same few words come up again and again, so a set lets each file be checked once.
std::set<std::string> numberWordFiles() {
  std::set<std::string> names;
  // Splits at blanks, ignoring the one a scale word may leave at the end. Only the last word can
  // be feminine: 22 gives _vinte, _e and _duas.
  const auto addWords = [&](const std::string& words, bool feminine) {
    size_t start = 0;
    while ((start = words.find_first_not_of(' ', start)) != std::string::npos) {
      const size_t end = std::min(words.find(' ', start), words.size());
      const bool last = words.find_first_not_of(' ', end) == std::string::npos;
      names.insert(wordFileName(words.substr(start, end - start), feminine && last));
      start = end;
    }
  };
  const auto add = [&](int64_t n, bool feminine) { addWords(numberToWords(n), feminine); };
  // Text that yields no reading adds nothing, so the loops below need not weed out days such as
  // 31/2.
  const auto addText = [&](const std::string& text) {
    if (const auto reading = dateOrTimeAt(text, 0)) addWords(reading->words, false);
  };
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      // Adding 100 and dropping the first digit pads to two places: 7 becomes 107 and then "07".
      for (int sec = 0; sec < 60; ++sec)
        addText(std::to_string(h) + ":" + std::to_string(100 + m).substr(1) + ":" +
                std::to_string(100 + sec).substr(1));
      addText(std::to_string(h) + ":" + std::to_string(100 + m).substr(1));
    }
  }
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day)
      addText(std::to_string(day) + "/" + std::to_string(month) + "/05");
  }
  // Below 24 the last word is taken as feminine, adding _uma and _duas; the masculine _um and
  // _dois still come in from 31 and 32.
  for (int64_t n = 0; n < 2100; ++n)
    add(n, n < 24);
  // The seed is fixed, so each run asks for the same files. Values reach just under 10^15, the
  // limit of numberToWords, and bring in the scale words.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i)
    add(static_cast<int64_t>(random() % 1000000000000000), false);
  return names;
}

TEST(SoundSet, EveryLetterSoundExists) {
  expectRecording(kLetters + "_unknown.wav");
  for (int c = 0; c < 256; ++c) {
    if ((c >= 1 && c <= 11) || (c >= 13 && c <= 31)) continue;  // silent codes
    expectRecording(kLetters + "_" + std::to_string(c) + ".wav");
  }
}

TEST(SoundSet, EveryNumberWordAndCalendarWordExists) {
  for (const std::string& name : numberWordFiles())
    expectRecording(kLetters + name + ".wav");
  for (const char* day : kWeekdayNames)
    expectRecording(kLetters + "_" + day + ".wav");
  for (const char* month : kMonthNames) {
    // Seven letters and the underscore make the eight characters of a recorded name: "Setembro" is
    // _Setembr. No weekday has more than seven letters, so the loop above needs no cut.
    expectRecording(kLetters + "_" + std::string(month).substr(0, 7) + ".wav");
  }
}

TEST(SoundSet, EveryPromptAndToneExists) {
  for (const char* name :
       {"_primeir", "_de",      "_hora",   "_horas",  "_minuto",  "_minutos", "_EHORA",
        "_BUSCAR",  "_ACHEI",   "_NAOACH", "_DEL",    "_APFCPO",  "_APICPO",  "_CPOAPA",
        "_FALACI",  "_FALDLG",  "_VELOC",  "_SEMBAT", "_SEMENER", "_MENOS",   "_zero",
        "_FON9",    "_NAOEXEC", "_SEMARQ", "_SEMPROG"}) {
    expectRecording(kLetters + name + ".wav");
  }
  for (int c = 0; c < 256; ++c) {
    // In cp1252 the accented letters start at 192; 215 and 247 are the multiplication and division
    // signs in their midst.
    const bool letter =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 192 && c != 215 && c != 247);
    if (letter) expectRecording(kLetters + "_FON" + std::to_string(c) + ".wav");
  }
  for (const char key : std::string("0123456789X#")) {
    expectRecording(kLetters + "dtmf_" + key + ".wav");
  }
}

TEST(SoundSet, EveryMessageHasItsRecording) {
  std::ifstream list(std::string(CELUNOVA_SOURCE_DIR) + "/tools/soundset/messages.txt");
  int count = 0;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The name is what stands before the tab; in a line without a tab, find gives npos and the
    // whole line is the name.
    expectRecording(kProgram + line.substr(0, line.find('\t')) + ".wav");
    ++count;
  }
  // If the list could not be opened, the loop would run zero times and the test would pass without
  // checking a file.
  EXPECT_GT(count, 150);
}

TEST(SoundSet, LoudnessIsConsistent) {
  for (const std::string name : {"_65", "_quinhen", "_46", "_Domingo", "_SEMBAT"}) {
    const std::vector<uint8_t> bytes = readFile(kLetters + name + ".wav");
    double sum = 0;
    for (size_t i = kWaveHeaderSize; i < bytes.size(); ++i) {
      // Samples of 8-bit waves are unsigned with silence at 128, so the centre is taken off before
      // squaring.
      sum += (bytes[i] - 128.0) * (bytes[i] - 128.0);
    }
    const double rms = std::sqrt(sum / static_cast<double>(bytes.size() - kWaveHeaderSize));
    EXPECT_GT(rms, 10) << name;
    EXPECT_LT(rms, 30) << name;
    EXPECT_GT(bytes[kWaveHeaderSize] - 128, -20) << name << " starts near silence";
  }
}

}  // namespace
}  // namespace celunova
