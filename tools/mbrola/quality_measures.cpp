// SPDX-License-Identifier: GPL-3.0-or-later
#include "quality_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "br4_phones.h"
#include "mbrola/pitch_contour.h"
#include "mbrola/signal_analysis.h"
#include "speech_track.h"

namespace celunova::tools {
namespace {

// The least correlation between neighbouring periods at which a pitch reading counts.
constexpr double kClearPitch = 0.7;
constexpr double kDipWindowMs = 10;
// Relative to the vowel's own median, so -20 dB is a tenth of its usual amplitude.
constexpr double kNearSilenceDb = -20;
constexpr int kJumpReach = 8;  // samples each side
// espeak-ng's own renderings have steps of twice their neighbours about once
// a second (bursts, taps, fricatives), of three times once in twenty seconds.
constexpr double kJumpRatio = 3.0;
constexpr int kJumpFloor = 300;

// Gives null for a name that is not in the table; the measurements then leave that phone out
// instead of failing.
const Br4Phone* findPhone(const std::string& name) {
  for (const Br4Phone& p : br4Phones()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// Where a phone should lie in the samples according to its text. It points into the caller's phone
// list, which must neither change nor go away while this is in use.
struct Placed {
  const Phone* phone;
  const Br4Phone* kind;
  double start;  // samples
  double length;
};

// Rounds the running total and not each length, so rounding errors do not add up and each phone
// ends exactly where the next starts. At 22050 Hz three phones of 10 ms start at 0, 221 and 441
// and end at 662, giving lengths of 221, 220 and 221.
std::vector<Placed> place(const std::vector<Phone>& phones, int rate) {
  std::vector<Placed> out;
  double totalMs = 0;
  for (const Phone& p : phones) {
    const double start = std::llround(totalMs * rate / 1000);
    totalMs += p.ms;
    out.push_back({&p, findPhone(p.name), start, std::llround(totalMs * rate / 1000) - start});
  }
  return out;
}

std::string where(const Placed& p, size_t index) {
  return "phone " + std::to_string(index) + " '" + p.phone->name + "'";
}

// Compares the period found around each pitch point with the one asked for. Points on voiceless or
// unknown phones are only counted, and unclear ones stay out of the mean and the worst error.
void measurePitch(std::span<const int16_t> x, const std::vector<Placed>& placed, int rate,
                  Quality& q) {
  double sum = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    for (const PitchPoint& point : p.phone->points) {
      if (!p.kind || !p.kind->voiced) {
        ++q.pitchSkipped;
        continue;
      }
      // Lags between 0.6 and 1.6 periods: an octave below or above cannot be
      // taken, and speech that does not repeat near the point's period at all
      // is counted as unclear.
      const double at = p.start + point.position / 100 * p.length;
      // At 16000 Hz a point of 100 Hz has a period of 160 samples, so the window is 320 and the
      // lags run from 96 to 256. The octaves, at 80 and 320, fall outside.
      const double period = rate / point.hertz;
      const PeriodEstimate e = estimatePeriod(
          x, static_cast<int64_t>(at), static_cast<int>(2 * period), static_cast<int>(0.6 * period),
          static_cast<int>(1.6 * period), LagChoice::kBest);
      if (e.correlation < kClearPitch) {
        ++q.pitchUnclear;
        q.details.push_back(where(p, i) + " pitch unclear at " + std::to_string(point.position));
        continue;
      }
      // Taken on the frequency, not the period: 164 samples found for 160 is 97.56 Hz for 100, an
      // error of 2.44 %.
      const double error = 100 * std::fabs(rate / e.period - point.hertz) / point.hertz;
      q.details.push_back(where(p, i) + " pitch at " + std::to_string(point.position) +
                          " %: " + std::to_string(rate / e.period) + " Hz for " +
                          std::to_string(point.hertz));
      ++q.pitchPoints;
      sum += error;
      if (error > q.worstPitchError) {
        q.worstPitchError = error;
        q.worstPitchAt = where(p, i);
      }
    }
  }
  q.meanPitchError = q.pitchPoints ? sum / q.pitchPoints : 0;
}

// Vowels, pauses and voiceless consonants: a voiced consonant may sound
// half voiceless and a short tap hardly voiced at all.
bool clearlyVoicedOrNot(const Br4Phone* phone) {
  // An unknown phone gives false, which also keeps both of its neighbours from being timed.
  return phone && (isVowel(*phone) || !phone->voiced);
}

// A phone whose neighbours differ from it in voicing begins and ends where
// voicing changes; its measured length is the run of frames between.
void measureDurations(const SpeechTrack& track, const std::vector<Placed>& placed, int rate,
                      Quality& q) {
  std::vector<bool> voiced;
  for (int f = 0; f < track.frames(); ++f)
    voiced.push_back(track.at(f).voiced);
  if (voiced.empty()) return;
  const double msPerFrame = 1;
  // Clamped because a phone's planned place may lie beyond the frames that were really spoken.
  const auto frame = [&](double sample) {
    return std::clamp<long>(std::lround(sample * 1000 / rate), 0,
                            static_cast<long>(voiced.size()) - 1);
  };
  double sum = 0;
  // The first and last phones are left out, having a neighbour on one side only.
  for (size_t i = 1; i + 1 < placed.size(); ++i) {
    const Placed& p = placed[i];
    const Placed& before = placed[i - 1];
    const Placed& after = placed[i + 1];
    if (!clearlyVoicedOrNot(p.kind) || !clearlyVoicedOrNot(before.kind) ||
        !clearlyVoicedOrNot(after.kind))
      continue;
    const bool mine = p.kind->voiced;
    // Both neighbours must differ in voicing; otherwise the run of frames would carry on into one
    // of them and measure two phones as one.
    if (before.kind->voiced == mine || after.kind->voiced == mine) continue;
    // Follow the run of frames that share the phone's voicing around its middle.
    const long middle = frame(p.start + p.length / 2);
    // With the wrong voicing at the middle there is no run to follow, so the phone is not counted
    // as timed.
    if (voiced[static_cast<size_t>(middle)] != mine) continue;
    long first = middle;
    long last = middle;
    while (first > 0 && voiced[static_cast<size_t>(first - 1)] == mine)
      --first;
    while (last + 1 < static_cast<long>(voiced.size()) &&
           voiced[static_cast<size_t>(last + 1)] == mine)
      ++last;
    // Both ends belong to the run: frames 120 to 199 make 80 ms, an error of 5 for a phone of 75.
    const double measured = (last - first + 1) * msPerFrame;
    const double error = std::fabs(measured - p.phone->ms);
    // The last figure is the run's start against the planned start, negative when the phone begins
    // early.
    q.details.push_back(where(p, i) + " lasts " + std::to_string(measured) + " ms for " +
                        std::to_string(p.phone->ms) + " (from " +
                        std::to_string(first - std::lround(p.start * 1000 / rate)) + " ms)");
    ++q.timedPhones;
    sum += error;
    if (error > q.worstDurationError) {
      q.worstDurationError = error;
      q.worstDurationAt = where(p, i);
    }
  }
  q.meanDurationError = q.timedPhones ? sum / q.timedPhones : 0;
}

// Slides a 10 ms window in steps of 1 ms over the middle 60 % of each vowel, so that the rise and
// fall at its edges do not pass for dips. In a vowel of 100 ms the windows start from 20 ms to
// just before 70. Vowels shorter than three windows are skipped.
void measureDips(std::span<const int16_t> x, const std::vector<Placed>& placed, int rate,
                 Quality& q) {
  const int window = static_cast<int>(kDipWindowMs * rate / 1000);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    if (!p.kind || !isVowel(*p.kind) || p.length < 3 * window) continue;
    std::vector<double> levels;
    for (double at = p.start + 0.2 * p.length; at + window < p.start + 0.8 * p.length;
         at += rate / 1000.0)
      levels.push_back(rms(x, static_cast<int64_t>(at), window));
    if (levels.empty()) continue;
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                     sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double lowest = *std::min_element(levels.begin(), levels.end());
    // The small floor keeps the logarithm finite when a window is all zeros. A lowest level of 50
    // against a median of 1000 gives -26 dB, which counts as near silence.
    const double db = 20 * std::log10(std::max(lowest, 1e-3) / std::max(median, 1e-3));
    ++q.vowels;
    if (db < kNearSilenceDb) ++q.nearSilentDips;
    if (db < q.worstDipDb) {
      q.worstDipDb = db;
      q.worstDipAt = where(p, i);
    }
  }
}

}  // namespace

Quality measureQuality(std::span<const int16_t> samples, const std::vector<Phone>& phones, int rate,
                       double defaultHertz) {
  Quality q;
  const std::vector<Placed> placed = place(phones, rate);
  measurePitch(samples, placed, rate, q);
  // The contour uses the same sample positions as the pitch measurement. It gives the track the
  // period wanted at each moment, so voicing is judged by how well the speech repeats at the pitch
  // it was asked for.
  PitchContour contour;
  for (const Placed& p : placed) {
    for (const PitchPoint& point : p.phone->points)
      contour.add(p.start + point.position / 100 * p.length, point.hertz);
  }
  const SpeechTrack track(samples, rate,
                          [&](double at) { return rate / contour.hertzAt(at, defaultHertz); });
  measureDurations(track, placed, rate, q);
  measureDips(samples, placed, rate, q);
  const Jumps jumps = findJumps(samples, kJumpReach, kJumpRatio, kJumpFloor);
  q.jumps = static_cast<int>(jumps.at.size());
  for (const int64_t at : jumps.at) {
    // Finds the last phone that starts at or before the jump; one beyond the planned end goes to
    // the last phone.
    size_t i = 0;
    while (i + 1 < placed.size() && placed[i + 1].start <= static_cast<double>(at))
      ++i;
    q.details.push_back("jump at " + std::to_string(at * 1000 / rate) + " ms, in " +
                        where(placed[i], i));
  }
  q.worstJump = jumps.worst;
  int peak = 0;
  for (const int16_t s : samples) {
    // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (std::abs(static_cast<int>(s)) >= 32767) ++q.clipped;
  }
  // The floor of 1 keeps silence finite, at about -90 dB; a sample of -32768 gives exactly 0.
  q.peakDb = 20 * std::log10(std::max(peak, 1) / 32768.0);
  return q;
}

// The details are not carried over, so the total holds figures only. On equal worst values the
// earlier utterance keeps its place.
void addQuality(Quality& total, const Quality& one) {
  const auto mean = [](double a, int n, double b, int m) {
    return n + m ? (a * n + b * m) / (n + m) : 0;
  };
  // Each mean is weighted by its count, so both means must be merged before the counts below are
  // added up. Ten points with a mean of 2 % and thirty with 1 % make 1.25 %.
  total.meanPitchError =
      mean(total.meanPitchError, total.pitchPoints, one.meanPitchError, one.pitchPoints);
  total.meanDurationError =
      mean(total.meanDurationError, total.timedPhones, one.meanDurationError, one.timedPhones);
  total.pitchPoints += one.pitchPoints;
  total.pitchSkipped += one.pitchSkipped;
  total.pitchUnclear += one.pitchUnclear;
  if (one.worstPitchError > total.worstPitchError) {
    total.worstPitchError = one.worstPitchError;
    total.worstPitchAt = one.worstPitchAt;
  }
  total.timedPhones += one.timedPhones;
  if (one.worstDurationError > total.worstDurationError) {
    total.worstDurationError = one.worstDurationError;
    total.worstDurationAt = one.worstDurationAt;
  }
  total.vowels += one.vowels;
  total.nearSilentDips += one.nearSilentDips;
  // Dips are negative decibels, so the deepest is the smallest value, unlike the other worst
  // figures.
  if (one.worstDipDb < total.worstDipDb) {
    total.worstDipDb = one.worstDipDb;
    total.worstDipAt = one.worstDipAt;
  }
  total.jumps += one.jumps;
  total.worstJump = std::max(total.worstJump, one.worstJump);
  total.clipped += one.clipped;
  total.peakDb = std::max(total.peakDb, one.peakDb);
}

}  // namespace celunova::tools
