// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the br4 voice database of our MBROLA-compatible synthesizer: every
// pair of br4 phones (the pause included) is rendered by espeak-ng's
// Brazilian Portuguese voice in a carrier word, at one steady pitch and
// speed, resampled to 16000 Hz, cut from the middle of its first phone to
// the middle of its second, pitch-marked, and evened out in loudness.
//
//   generate_mbrola_voice OUTPUT_FILE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "br4_phones.h"
#include "carrier.h"
#include "espeak_render.h"
#include "loudness.h"
#include "mbrola/voice_file.h"
#include "pitch_marks.h"
#include "resample.h"
#include "speech_track.h"
#include "unit_cut.h"

namespace {

using namespace celunova;
using namespace celunova::tools;

// run measures one steady pitch period on a reference word, then turns each ordered pair of phones
// into a Unit by way of render, placeUnit and cut. That period serves the pitch marks, the silent
// unit and the voice's default pitch alike. A pair that cannot be placed is reported and the loop
// goes on, so one run shows all failures, but then no file is written. Loudness is evened only
// once the units are complete, because the levels are compared across them.
constexpr int kRate = 16000;
// A female voice near the prosody's base of 230 Hz: espeak-ng's variant
// Andrea at pitch 50 speaks at 222.7 Hz, without the roughness (alternating
// periods), breath noise and echo of the f1..f5 variants, which would blur
// pitch marks and joins.
constexpr EspeakVoice kVoice{"pt-br+Andrea", 50, 130};
// Audio kept on each side of the unit: 400 samples at 16000 Hz.
constexpr double kMarginMs = 25;
constexpr float kPeak = 0.4f;

// `boundary` and the mark positions count from the first sample of `level.samples`, as
// `level.start` and `level.end` do, so the margin is included in all of them.
struct Unit {
  LevelledUnit level;
  double boundary = 0;
  std::vector<VoiceMark> marks;
};

// Clamping comes before scaling, since a value beyond full scale would not fit into 16 bits.
std::vector<int16_t> toSamples(const std::vector<float>& x) {
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(x[i], -1.0f, 1.0f) * 32767));
  return out;
}

// The same audio twice: `samples` is what gets cut and levelled, `pcm` is what the pitch analysis
// reads.
struct Rendered {
  std::vector<float> samples;
  std::vector<int16_t> pcm;
  Events events;
};

Rendered render(EspeakRenderer& espeak, const std::string& phonemes) {
  const Rendering r = espeak.render(phonemes);
  std::vector<float> x(r.samples.size());
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = r.samples[i] / 32768.0f;
  // From 22050 Hz this is about 0.726. The events need the same factor as the audio, because
  // espeak-ng's marks count samples at its own rate.
  const double scale = static_cast<double>(kRate) / espeak.rate();
  Rendered out{resample(x, scale), {}, phonemeEvents(r, scale)};
  out.pcm = toSamples(out.samples);
  return out;
}

Unit silence(uint16_t pause, double period) {
  Unit u;
  // 80 ms of zeros laid out like a cut unit: a 400-sample margin, 480 samples of unit with the
  // boundary in the middle at 640, and another 400-sample margin.
  u.level = {pause, pause, std::vector<float>(1280, 0.0f), 400, 880};
  u.boundary = 640;
  for (double at = 0; at < 1280; at += period)
    u.marks.push_back({static_cast<uint32_t>(std::lround(at)), false});
  return u;
}

// The unit's recording with its margins, and the marks inside it.
Unit cut(const Rendered& r, const UnitPlace& place, const SpeechTrack& track, double period,
         uint16_t left, uint16_t right) {
  const double margin = kMarginMs * kRate / 1000;
  // Near the edges of the recording the margin is shorter than 25 ms; start, end and boundary are
  // therefore taken relative to `first` and not to a fixed margin.
  const auto first = static_cast<size_t>(std::max(0.0, std::floor(place.start - margin)));
  const size_t last =
      std::min(r.samples.size(), static_cast<size_t>(std::ceil(place.end + margin)));
  Unit u;
  u.level.left = left;
  u.level.right = right;
  u.level.samples.assign(r.samples.begin() + static_cast<long>(first),
                         r.samples.begin() + static_cast<long>(last));
  u.level.start = place.start - static_cast<double>(first);
  u.level.end = std::min(place.end, static_cast<double>(last)) - static_cast<double>(first);
  u.boundary = place.boundary - static_cast<double>(first);
  // Marks are searched in the whole recording and then shifted: with `first` at 1000, a mark at
  // 1200 becomes 200. Marks in the margins are kept, those outside are dropped.
  for (const VoiceMark& m : findPitchMarks(r.pcm, track, period)) {
    if (m.position >= first && m.position < last)
      u.marks.push_back({static_cast<uint32_t>(m.position - first), m.voiced});
  }
  return u;
}

bool writeVoice(const std::string& path, const std::vector<Unit>& units, double period) {
  VoiceData voice;
  voice.sampleRate = kRate;
  // Samples per second over samples per period gives Hz: a period of 72 samples makes 222.
  voice.defaultPitch = static_cast<uint16_t>(std::lround(kRate / period));
  // Units refer to phones by their index in br4Phones(), so the names must be stored in that same
  // order.
  for (const Br4Phone& p : br4Phones())
    voice.phones.push_back(p.name);
  for (const Unit& u : units) {
    VoiceUnit v;
    v.left = u.level.left;
    v.right = u.level.right;
    // All units share one sample pool and one mark pool. The offsets are the pool sizes before
    // this unit is appended, so they must be taken ahead of the inserts below.
    v.firstSample = static_cast<uint32_t>(voice.samples.size());
    v.sampleCount = static_cast<uint32_t>(u.level.samples.size());
    v.start = static_cast<uint32_t>(std::lround(u.level.start));
    v.boundary = static_cast<uint32_t>(std::lround(u.boundary));
    v.end = static_cast<uint32_t>(std::lround(u.level.end));
    v.firstMark = static_cast<uint32_t>(voice.marks.size());
    v.markCount = static_cast<uint32_t>(u.marks.size());
    const auto pcm = toSamples(u.level.samples);
    voice.samples.insert(voice.samples.end(), pcm.begin(), pcm.end());
    voice.marks.insert(voice.marks.end(), u.marks.begin(), u.marks.end());
    voice.units.push_back(v);
  }
  const std::vector<uint8_t> bytes = encodeVoice(voice);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  std::printf("generate_mbrola_voice: %zu units, %zu bytes, %d Hz\n", units.size(), bytes.size(),
              voice.defaultPitch);
  return static_cast<bool>(out);
}

int run(const std::string& path) {
  EspeakRenderer espeak;
  if (!espeak.open(kVoice)) {
    std::fprintf(stderr, "generate_mbrola_voice: espeak-ng voice %s not available\n", kVoice.name);
    return 1;
  }
  const Rendered reference = render(espeak, "p'a'a'ap");
  const double period = steadyPeriod(reference.pcm, kRate);
  if (period <= 0) {
    std::fprintf(stderr, "generate_mbrola_voice: no steady pitch in the rendering\n");
    return 1;
  }
  const auto phones = br4Phones();
  std::vector<Unit> units;
  int failed = 0;
  for (uint16_t l = 0; l < phones.size(); ++l) {
    for (uint16_t r = 0; r < phones.size(); ++r) {
      const Br4Phone& left = phones[l];
      const Br4Phone& right = phones[r];
      if (left.kind == PhoneKind::kPause && right.kind == PhoneKind::kPause) {
        units.push_back(silence(l, period));
        continue;
      }
      Carrier carrier = makeCarrier(left, right);
      Rendered rendered = render(espeak, carrier.phonemes);
      // Different events mean that espeak-ng changed the phones, for instance by fusing two
      // consonants. The second attempt is not compared here; placeUnit decides whether it can be
      // used.
      if (rendered.events.names != carrier.expected) {
        carrier = makeCarrier(left, right, CarrierJoin::kWordBoundary);
        rendered = render(espeak, carrier.phonemes);
      }
      const SpeechTrack track(rendered.pcm, kRate, [&](double) { return period; });
      const auto place = placeUnit(carrier, rendered.events, track, left, right, kRate);
      if (!place) {
        std::string names;
        for (const std::string& n : rendered.events.names)
          names += " " + n;
        std::fprintf(stderr, "generate_mbrola_voice: %s-%s: [[%s]] gave%s\n", left.name, right.name,
                     carrier.phonemes.c_str(), names.c_str());
        ++failed;
        continue;
      }
      units.push_back(cut(rendered, *place, track, period, l, r));
    }
  }
  if (failed) return 1;
  // The levels are moved out and later moved back by index, so the order must not change in
  // between. Peak scaling comes second because evening changes the peaks.
  std::vector<LevelledUnit> levelled;
  for (Unit& u : units)
    levelled.push_back(std::move(u.level));
  evenLoudness(levelled, phones.size(), period);
  scaleToPeak(levelled, kPeak);
  for (size_t i = 0; i < units.size(); ++i)
    units[i].level = std::move(levelled[i]);
  if (!writeVoice(path, units, period)) {
    std::fprintf(stderr, "generate_mbrola_voice: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, a failed build with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_mbrola_voice OUTPUT_FILE\n");
    return 2;
  }
  return run(argv[1]);
}
