// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the diphone voice: the first byte picks what the rest is fed to.
//   0  text -> phonetics (a small rule set) -> speech
//   1  a phonetic string -> speech
//   2  an index file, looked up against a short sample file
//   3  a rules file and an exceptions file, then applied to a few words
// Build: cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//   -DCELUNOVA_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "diphone/diphone_database.h"
#include "diphone/diphone_phonetics.h"
#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"

namespace {

using namespace celunova;

// Drives the diphone code with fuzzer input through one of four routes. The speaking routes share
// one Voice, which writes a small voice folder, opens it in a synth and sends the sound to
// Discard. The other two build their own database, rules and exceptions from the input, so nothing
// carries over between runs there. Failures show as an abort or a sanitizer report, not as a
// return value.
class Discard : public DiphoneOutput {
 public:
  void playImage(std::span<const uint8_t> image, ImagePart) override {
    // An abort is recorded by the fuzzer as a crash, which turns these size limits into a check on
    // every image played.
    if (image.size() < kDiphoneHeaderSize || image.size() > DiphoneImage::kSize) std::abort();
  }
  // With no key ever pending, speech is not cut short and the whole input is worked through.
  bool keyPending() override { return false; }
  void reportRun(std::string_view) override {}
};

// makeVoice writes this text out as regras.rgr; each doubled backslash is a single one in the
// file.
constexpr const char* kRules =
    "(A~O)=A~w|\n(A)\\%=a^|\n#(A)= a|\n(A)=a|\n(E)\\%=i|\n(E)=e^|\n#(I)[=y|\n#(I)#=y |\n(I)=i|\n"
    "(O)\\%=u|\n(O)=o^|\n#(U)[=w|\n(U)=u|\n(CH)= ch|\n(C)+= s|\n(C)= k|\n(L)[=w|\n(L)= l|\n"
    "%(R)= rr|\n|(R)= rr|\n(R)[=r|\n(R)= r|\n#(S)#= z|\n(S)=s|\n]C(X)&=ks|\n(T)I= tch|\n(T)= t|\n"
    "(M)= m|\n(N)= n|\n(P)= p|\n(D)= d|\n";

std::filesystem::path makeVoice() {
  const auto folder =
      std::filesystem::temp_directory_path() / ("celunova-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> index, data;
  // The names are in byte order because the records are written as listed and find searches them
  // by halving.
  for (const char* name : {"$A", "$ACIRC", "$AWTIL", "$KA", "$NN", "$RR", "$S", "$TCHI", "$ZA"}) {
    // Each unit starts where the data ends so far, so the offsets run 0, 700, 1400 and so on.
    writeDiphoneIndexRecord({name, 700, static_cast<uint32_t>(data.size())}, index);
    data.insert(data.end(), 700, 100);
  }
  std::ofstream(folder / "DIFONES2.IND", std::ios::binary)
      .write(reinterpret_cast<const char*>(index.data()), index.size());
  std::ofstream(folder / "DIFONES2.DIF", std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), data.size());
  std::ofstream(folder / "regras.rgr", std::ios::binary) << kRules;
  std::ofstream(folder / "portug.exc", std::ios::binary) << "casa=cA'za|\nmuito=mU~ito|\n";
  // 70000 samples are more than one 64000-byte image can hold.
  std::vector<uint8_t> wave(kDiphoneHeaderSize + 70000, 90);
  writeDiphoneWaveHeader(std::span<uint8_t, kDiphoneHeaderSize>(wave.data(), kDiphoneHeaderSize),
                         70000);
  std::ofstream(folder / "_97.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wave.data()), wave.size());
  return folder;
}

struct Voice {
  // Members are initialised in the order they are declared, so the files exist and output is ready
  // before synth is bound to it.
  Voice() : folder(makeVoice()), synth(output) {
    // Stopping here avoids fuzzing a synth that has no voice loaded.
    if (synth.openFolders(folder.string(), folder.string()) != 0) std::abort();
  }
  ~Voice() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  Discard output;
  DiphoneSynth synth;
};

// The records keep the order of the input, so an unsorted index may miss a name or find another
// record of the same name. What matters is that any span returned lies inside the 1000 samples.
void lookups(std::span<const uint8_t> indexBytes) {
  const std::vector<uint8_t> samples(1000, 128);
  DiphoneDatabase database;
  auto units = parseDiphoneIndex(indexBytes);
  database.assign(units, samples);
  for (const DiphoneUnit& unit : units) {
    if (auto found = database.find(unit.name)) {
      // volatile keeps the compiler from dropping the loop, so that the address sanitizer sees
      // each byte being read.
      volatile uint8_t sum = 0;
      for (uint8_t b : *found)
        sum = sum + b;  // every byte must be inside the samples
    }
  }
}

void rulesAndExceptions(std::string_view text) {
  DiphoneRules rules;
  rules.parse(text);
  DiphoneExceptions exceptions;
  exceptions.parse(text);
  // The fixed words run against whatever rules and exceptions the input produced; after them the
  // input's own first 200 bytes serve as text, a cap that keeps this step short for large inputs.
  for (const char* word : {"casa", "a'gua", "chuva", "CPF", "rr", "x", "quAis", "ma~e"}) {
    (void)textToDiphonePhonetics(word, rules, exceptions);
  }
  (void)textToDiphonePhonetics(text.substr(0, 200), rules, exceptions);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call and kept for the whole process, so the folder is not written again for
  // each input.
  static Voice voice;
  // This must come before data[0] is read and before size - 1, which would wrap for 0.
  if (size == 0) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0:
      voice.synth.diphoneSpeak(voice.synth.textToDiphonePhonetics(payload));
      break;
    case 1:
      // The low two bits chose this route, so the next bit is free to pick the punctuation mode: a
      // first byte of 1 gives pauses, 5 gives letter sounds.
      voice.synth.diphoneSpeak(
          payload, data[0] & 4 ? DiphonePunctuation::kLetterSounds : DiphonePunctuation::kPauses);
      break;
    case 2:
      lookups(std::span<const uint8_t>(data + 1, size - 1));
      break;
    default:
      rulesAndExceptions(payload);
      break;
  }
  return 0;
}
