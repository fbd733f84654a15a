// SPDX-License-Identifier: GPL-3.0-or-later
// Looks at the built-in voice from the outside:
//   diphone_tool say FOLDER OUT.wav TEXT   phonetics on stdout, speech in OUT.wav
//   diphone_tool units FOLDER WORDLIST [NAME]  every database name the words ask
//                                          for, with counts; names that fell
//                                          back or were missing are marked;
//                                          with NAME, the words that ask for it
// FOLDER holds the database, regras.rgr and portug.exc. Texts and word lists
// are UTF-8.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"
#include "text/cp1252.h"

namespace {

using namespace celunova;

class Collect : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t> image, ImagePart) override {
    samples.insert(samples.end(), image.begin() + kDiphoneHeaderSize, image.end());
  }
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
  std::vector<uint8_t> samples;
};

class PrintMissing final : public DiphoneLookupObserver {
 public:
  void lookedUp(std::string_view name, DiphoneLookup result, size_t) override {
    if (result != DiphoneLookup::kFound)
      std::printf("  missing %.*s\n", static_cast<int>(name.size()), name.data());
  }
};

// Every name asked for: how often, and how it was last resolved.
class CountAsked final : public DiphoneLookupObserver {
 public:
  void lookedUp(std::string_view name, DiphoneLookup result, size_t) override {
    auto& entry = asked[std::string(name)];
    ++entry.first;
    entry.second = result;
  }
  std::map<std::string, std::pair<int, DiphoneLookup>> asked;
};

int say(DiphoneSynth& synth, Collect& out, const std::string& wav, const std::string& text) {
  const std::string phonetics = synth.textToDiphonePhonetics(utf8ToCp1252(text));
  std::printf("%s\n", cp1252ToUtf8(phonetics).c_str());
  PrintMissing missing;
  synth.setLookupObserver(&missing);
  synth.diphoneSpeak(phonetics);
  synth.setLookupObserver(nullptr);
  std::vector<uint8_t> file(kDiphoneHeaderSize);
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(file.data(), kDiphoneHeaderSize),
                         static_cast<uint32_t>(out.samples.size()));
  file.insert(file.end(), out.samples.begin(), out.samples.end());
  std::ofstream(wav, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return 0;
}

int units(DiphoneSynth& synth, const std::string& wordList, const std::string& which) {
  CountAsked counter;
  synth.setLookupObserver(&counter);
  auto& asked = counter.asked;
  std::ifstream in(wordList);
  std::string word;
  while (std::getline(in, word)) {
    const std::string phonetics = synth.textToDiphonePhonetics(utf8ToCp1252(word));
    const int before = which.empty() ? 0 : asked[which].first;
    synth.diphoneSpeak(phonetics);
    if (!which.empty() && asked[which].first > before) {
      std::printf("%s %s\n", word.c_str(), cp1252ToUtf8(phonetics).c_str());
    }
  }
  synth.setLookupObserver(nullptr);
  if (!which.empty()) return 0;
  static const char* const kResult[] = {"", "  (fallback)", "  MISSING (noise)", "  MISSING"};
  for (const auto& [name, entry] : asked) {
    std::printf("%-9s %7d%s\n", name.c_str(), entry.first, kResult[static_cast<int>(entry.second)]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 4 || (mode == "say" && argc < 5) || (mode != "say" && mode != "units")) {
    std::fprintf(stderr,
                 "usage: diphone_tool say FOLDER OUT.wav TEXT | units FOLDER WORDLIST [NAME]\n");
    return 2;
  }
  Collect out;
  DiphoneSynth synth(out);
  if (const int code = synth.openFolders(argv[2], argv[2])) {
    std::fprintf(stderr, "diphone_tool: cannot open %s (code %d)\n", argv[2], code);
    return 1;
  }
  return mode == "say" ? say(synth, out, argv[3], argv[4])
                       : units(synth, argv[3], argc > 4 ? argv[4] : "");
}
