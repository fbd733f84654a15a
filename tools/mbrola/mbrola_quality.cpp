// SPDX-License-Identifier: GPL-3.0-or-later
// Speaks a table of phone texts with our MBROLA-compatible synthesizer and
// measures how well the speech follows them (quality_measures.h):
//   mbrola_quality VOICE PHONE_TEXT [--raw FOLDER] [--details 1] [--max-pitch-error PERCENT]
//     [--max-duration-error MS] [--max-unclear N] [--max-dips N] [--max-jumps N]
//     [--max-clipped N]
// Utterances in PHONE_TEXT end with "#". With --raw each one is also written
// as FOLDER/utterance-N.raw (16-bit mono at the voice's rate), for listening
// or spectrograms. With limits the exit code tells whether the figures kept
// within them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "mbrola/psola_synthesizer.h"
#include "quality_measures.h"

namespace {

using namespace celunova;
using namespace celunova::tools;

// Drains what the synthesizer has ready, one chunk at a time, until a read returns zero or less.
// Only the first n samples of the buffer belong to a read, so a short last chunk adds no stale
// samples from the one before.
std::vector<int16_t> readEverything(PsolaSynthesizer& synth) {
  std::vector<int16_t> all;
  std::vector<int16_t> buffer(PsolaSynthesizer::kReadChunk);
  for (long n; (n = synth.read(buffer)) > 0;)
    all.insert(all.end(), buffer.begin(), buffer.begin() + n);
  return all;
}

// The mean pitch error covers just the clear points; unclear ones and those on voiceless phones
// are counted beside it. An empty name in parentheses means that no phone ever set that worst
// figure.
void print(const char* title, const Quality& q) {
  std::printf(
      "%s\n  pitch: %d points, mean error %.2f %%, worst %.2f %% (%s); %d unclear, %d on voiceless "
      "phones\n"
      "  duration: %d phones, mean error %.2f ms, worst %.1f ms (%s)\n"
      "  vowels: %d, dips to near silence %d, deepest dip %.1f dB (%s)\n"
      "  jumps: %d (worst step %.2f x its neighbours); clipped samples %d, peak %.1f dBFS\n",
      title, q.pitchPoints, q.meanPitchError, q.worstPitchError, q.worstPitchAt.c_str(),
      q.pitchUnclear, q.pitchSkipped, q.timedPhones, q.meanDurationError, q.worstDurationError,
      q.worstDurationAt.c_str(), q.vowels, q.nearSilentDips, q.worstDipDb, q.worstDipAt.c_str(),
      q.jumps, q.worstJump, q.clipped, q.peakDb);
}

// Writes bare samples with no header, in the machine's own byte order, so whoever opens the file
// has to supply the rate and format. The result is the stream's state after the write, and so
// covers a failed open too.
bool writeRaw(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: mbrola_quality VOICE PHONE_TEXT [--raw FOLDER] [--max-pitch-error %%]\n"
                 "  [--max-duration-error MS] [--max-dips N] [--max-jumps N] [--max-clipped N]\n");
    return 2;
  }
  // Options come in pairs after the two fixed arguments, which is why --details takes a value
  // although just its presence counts. A name given twice keeps its last value, and a last name
  // without a value is dropped.
  std::map<std::string, std::string> options;
  for (int i = 3; i + 1 < argc; i += 2)
    options[argv[i]] = argv[i + 1];
  PsolaSynthesizer synth;
  if (!synth.open(argv[1])) {
    std::fprintf(stderr, "mbrola_quality: %s\n", synth.lastErrorText().c_str());
    return 2;
  }
  // The voice is opened a second time, apart from the synthesizer, to learn its default pitch,
  // which the measurement needs where phones carry no pitch points.
  VoiceDatabase voice;
  std::string error;
  if (!voice.open(argv[1], error)) {
    std::fprintf(stderr, "mbrola_quality: %s\n", error.c_str());
    return 2;
  }
  const double defaultHertz = voice.defaultPitch();
  std::ifstream in(argv[2]);
  if (!in) {
    std::fprintf(stderr, "mbrola_quality: cannot read %s\n", argv[2]);
    return 2;
  }
  Quality total;
  std::vector<Phone> phones;
  int utterance = 0;
  for (std::string line; std::getline(in, line);) {
    // Each line takes two paths: parsed here for the measurement and passed unchanged to the
    // synthesizer. The phones collected must match what is spoken, or the measured positions drift
    // from the speech.
    const PhoneLine parsed = readPhoneLine(line);
    if (parsed.kind == PhoneLineKind::kPhone) phones.push_back(parsed.phone);
    if (!synth.write(line)) {
      std::fprintf(stderr, "mbrola_quality: %s: %s\n", line.c_str(), synth.lastErrorText().c_str());
      return 2;
    }
    // Samples are read and measured at a flush line only, when the whole utterance has been
    // written.
    if (parsed.kind != PhoneLineKind::kFlush) continue;
    const std::vector<int16_t> samples = readEverything(synth);
    const Quality q = measureQuality(samples, phones, synth.sampleRate(), defaultHertz);
    const std::string title = "utterance " + std::to_string(++utterance);
    print(title.c_str(), q);
    if (options.contains("--details")) {
      for (const std::string& line : q.details)
        std::printf("    %s\n", line.c_str());
    }
    addQuality(total, q);
    if (options.contains("--raw")) {
      writeRaw(options["--raw"] + "/utterance-" + std::to_string(utterance) + ".raw", samples);
    }
    // Positions are counted from the start of each utterance's samples, so phones left over would
    // shift all those of the next one.
    phones.clear();
  }
  print("all utterances", total);
  // An option not given passes, and so does a value equal to its limit. Text that is not a number
  // reads as 0 through atof.
  const auto limit = [&](const char* name, double value) {
    if (!options.contains(name) || value <= std::atof(options[name].c_str())) return true;
    std::fprintf(stderr, "mbrola_quality: %s %s exceeded: %g\n", name, options[name].c_str(),
                 value);
    return false;
  };
  // The single & evaluates all the limits, so one run reports each figure that was exceeded; &&
  // would stop at the first.
  const bool ok = limit("--max-pitch-error", total.worstPitchError) &
                  limit("--max-duration-error", total.worstDurationError) &
                  limit("--max-unclear", total.pitchUnclear) &
                  limit("--max-dips", total.nearSilentDips) & limit("--max-jumps", total.jumps) &
                  limit("--max-clipped", total.clipped);
  // 1 means that a limit was exceeded, which keeps it apart from the 2 returned when the
  // measurement could not be carried out.
  return ok ? 0 : 1;
}
