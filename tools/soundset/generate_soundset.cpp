// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the sound set: renders every letter name, word,
// prompt and message of the list files with espeak-ng (pt-br) and writes the
// suite's 8-bit mono 11025 Hz recordings, plus the DTMF tones.
//   celunova_soundset LETTERS PROMPTS MESSAGES OUTDIR
// writes OUTDIR/letras/*.wav and OUTDIR/celunova/*.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "espeak_renderer.h"
#include "sound/wave_format.h"
#include "sound_shaping.h"

namespace fs = std::filesystem;
using celunova::soundset::EspeakRenderer;

namespace {

// Lines "name<TAB>text"; '#' starts a comment; a text in double quotes keeps
// its blanks.
std::vector<std::pair<std::string, std::string>> readList(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    // A line without a tab has no text to speak and is passed over.
    if (tab == std::string::npos) continue;
    std::string text = line.substr(tab + 1);
    // The size test keeps a lone quote as it is: its one character is both front and back, but
    // there is no pair to strip.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      text = text.substr(1, text.size() - 2);
    }
    // Only the first tab splits the line; later ones stay in the text.
    entries.emplace_back(line.substr(0, tab), text);
  }
  return entries;
}

// The image is built whole in memory and written at once. A stream that failed to open stays
// failed through the write, so the result is false then too.
bool writeWave(const fs::path& path, const std::vector<uint8_t>& samples) {
  const std::vector<uint8_t> image = celunova::makeWaveImage(samples, celunova::WaveFormat{});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  return static_cast<bool>(out);
}

bool speakInto(EspeakRenderer& voice, const fs::path& path, const std::string& text) {
  // Trimming comes before the loudness step because silence at the ends would lower the RMS and
  // raise the gain. Scaling is done on 16-bit samples, before the reduction to 8 bits discards the
  // fine steps.
  std::vector<int16_t> samples = celunova::soundset::trimSilence(voice.render(text), voice.rate());
  celunova::soundset::normaliseLoudness(samples);
  std::vector<uint8_t> out = celunova::soundset::toEightBitHalfRate(samples);
  // A text that renders to nothing above the noise floor still gets a playable file: 256 samples
  // at 128, the midpoint of unsigned 8-bit sound, about 23 ms.
  if (out.empty()) out.assign(256, 128);
  return writeWave(path, out);
}

bool writeDtmf(const fs::path& folder) {
  struct Key {
    char name;
    double low, high;
  };
  // Rows share the low frequency and columns the high one. The 941/1209 Hz key, the star of a
  // telephone, goes under the name X.
  static constexpr Key kKeys[] = {{'1', 697, 1209}, {'2', 697, 1336}, {'3', 697, 1477},
                                  {'4', 770, 1209}, {'5', 770, 1336}, {'6', 770, 1477},
                                  {'7', 852, 1209}, {'8', 852, 1336}, {'9', 852, 1477},
                                  {'X', 941, 1209}, {'0', 941, 1336}, {'#', 941, 1477}};
  bool ok = true;
  for (const Key& k : kKeys) {
    const fs::path path = folder / (std::string("dtmf_") + k.name + ".wav");
    // The write stands left of && so that it still runs after an earlier failure; the loops in
    // main keep the same order.
    ok = writeWave(path, celunova::soundset::dtmfTone(k.low, k.high, 160)) && ok;
  }
  return ok;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the voice is missing or a file failed, and 0 otherwise.
// One failed file does not stop the rest.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s LETTERS PROMPTS MESSAGES OUTDIR\n", argv[0]);
    return 2;
  }
  EspeakRenderer voice;
  if (!voice.start()) {
    std::fprintf(stderr, "soundset: espeak-ng with the pt-br voice is needed\n");
    return 1;
  }
  const fs::path letters = fs::path(argv[4]) / "letras";
  const fs::path program = fs::path(argv[4]) / "celunova";
  // An output stream does not create folders, so both must exist before the first write.
  fs::create_directories(letters);
  fs::create_directories(program);
  bool ok = writeDtmf(letters);
  for (const auto& [code, text] : readList(argv[1])) {
    // Letters and prompts share one folder; the underscore marks the letter files, so code "a"
    // becomes _a.wav.
    ok = speakInto(voice, letters / ("_" + code + ".wav"), text) && ok;
  }
  for (const auto& [name, text] : readList(argv[2])) {
    ok = speakInto(voice, letters / (name + ".wav"), text) && ok;
  }
  for (const auto& [key, text] : readList(argv[3])) {
    ok = speakInto(voice, program / (key + ".wav"), text) && ok;
  }
  if (!ok) std::fprintf(stderr, "soundset: some files could not be written\n");
  return ok ? 0 : 1;
}
