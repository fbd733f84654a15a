// SPDX-License-Identifier: GPL-3.0-or-later
#include "pitch_marks.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "mbrola/signal_analysis.h"

namespace celunova::tools {

namespace {

// The fundamental's phase against absolute time, over two periods around `centre`.
double fundamentalPhase(std::span<const int16_t> samples, double centre, double period) {
  const double omega = 2 * M_PI / period;
  const auto first = static_cast<int64_t>(centre - period);
  const auto size = static_cast<int64_t>(samples.size());
  std::complex<double> sum = 0;
  for (int64_t n = std::max<int64_t>(0, first); n < first + 2 * period && n < size; ++n) {
    const double w = 0.5 - 0.5 * std::cos(omega * 0.5 * static_cast<double>(n - first));
    sum += w * samples[static_cast<size_t>(n)] * std::polar(1.0, -omega * static_cast<double>(n));
  }
  return std::arg(sum);
}

struct Stretch {
  double from;
  double to;
};

std::vector<Stretch> voicedStretches(const SpeechTrack& track) {
  std::vector<Stretch> out;
  for (int f = 0; f < track.frames();) {
    if (!track.at(f).voiced) {
      ++f;
      continue;
    }
    const int first = f;
    while (f < track.frames() && track.at(f).voiced)
      ++f;
    out.push_back({track.sampleOf(first), track.sampleOf(f)});
  }
  return out;
}

// The peak of the fundamental nearest `near`, its phase taken a period inside
// the stretch where the window sees voicing only.
double pulseNear(std::span<const int16_t> samples, const Stretch& s, double near, double period) {
  const double omega = 2 * M_PI / period;
  const double centre = s.to - s.from > 2 * period
                            ? std::clamp(near, s.from + period, s.to - period)
                            : (s.from + s.to) / 2;
  const double phase = fundamentalPhase(samples, centre, period);
  return (2 * M_PI * std::round((omega * near + phase) / (2 * M_PI)) - phase) / omega;
}

// The next pulse after the one at `mark`, `direction` +1 or -1: where the
// period around it looks most like the period around `mark`. Following the
// waveform itself keeps marks on the same point of the pulse through formant
// transitions, where the fundamental's phase wanders.
double nextPulse(std::span<const int16_t> x, double mark, double period, int direction) {
  const auto p = static_cast<int>(std::lround(period));
  const auto size = static_cast<int64_t>(x.size());
  const auto from = static_cast<int64_t>(std::lround(mark)) - p / 2;
  std::vector<double> r;
  const int shortest = static_cast<int>(0.8 * period);
  const int longest = static_cast<int>(1.2 * period);
  for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
    const int64_t to = from + direction * lag;
    double cross = 0, a = 0, b = 0;
    for (int i = 0; i < p; ++i) {
      if (from + i < 0 || to + i < 0 || from + i >= size || to + i >= size) continue;
      const double u = x[static_cast<size_t>(from + i)];
      const double v = x[static_cast<size_t>(to + i)];
      cross += u * v;
      a += u * u;
      b += v * v;
    }
    r.push_back(a > 0 && b > 0 ? cross / std::sqrt(a * b) : 0);
  }
  size_t best = 1;
  for (size_t k = 1; k + 1 < r.size(); ++k) {
    if (r[k] > r[best]) best = k;
  }
  const double curve = r[best - 1] - 2 * r[best] + r[best + 1];
  const double shift =
      curve < 0 ? std::clamp(0.5 * (r[best - 1] - r[best + 1]) / curve, -0.5, 0.5) : 0;
  return mark + direction * (shortest - 1 + static_cast<double>(best) + shift);
}

void addMark(std::vector<VoiceMark>& marks, double at, bool voiced, size_t size) {
  const auto position = static_cast<int64_t>(std::lround(at));
  if (position < 0 || position >= static_cast<int64_t>(size)) return;
  if (!marks.empty() && position <= marks.back().position) return;
  marks.push_back({static_cast<uint32_t>(position), voiced});
}

// Noise frames one period apart from `from` to `to`, clear of the voiced marks around.
void fillGap(std::vector<VoiceMark>& marks, double from, double to, double period, size_t size) {
  for (double at = from; at < to - 0.5 * period; at += period)
    addMark(marks, at, false, size);
}

}  // namespace

// The loudest moment of a stretch, where its vowel is steadiest.
double loudestIn(const SpeechTrack& track, const Stretch& s) {
  int best = track.frameOf(s.from);
  for (int f = best; f < track.frameOf(s.to); ++f) {
    if (track.at(f).rms > track.at(best).rms) best = f;
  }
  return track.sampleOf(best);
}

std::vector<VoiceMark> findPitchMarks(std::span<const int16_t> samples, const SpeechTrack& track,
                                      double period) {
  std::vector<VoiceMark> marks;
  double gapFrom = 0;
  for (const Stretch& s : voicedStretches(track)) {
    // One pulse placed by the fundamental's phase where the stretch is
    // loudest, the others followed from it both ways; voicing may begin a
    // little before the frame that first shows it.
    const double anchor = pulseNear(samples, s, loudestIn(track, s), period);
    std::vector<double> pulses{anchor};
    for (double m = nextPulse(samples, anchor, period, -1); m >= s.from - 0.5 * period;
         m = nextPulse(samples, m, period, -1))
      pulses.insert(pulses.begin(), m);
    for (double m = nextPulse(samples, anchor, period, 1); m < s.to;
         m = nextPulse(samples, m, period, 1))
      pulses.push_back(m);
    fillGap(marks, gapFrom, pulses.front(), period, samples.size());
    for (const double m : pulses)
      addMark(marks, m, true, samples.size());
    gapFrom = marks.empty() ? 0 : marks.back().position + period;
  }
  fillGap(marks, gapFrom, static_cast<double>(samples.size()) + 0.5 * period, period,
          samples.size());
  return marks;
}

double steadyPeriod(std::span<const int16_t> samples, int rate) {
  std::vector<double> periods;
  const int window = rate / 50;
  for (int64_t at = window; at + window < static_cast<int64_t>(samples.size()); at += window / 2) {
    if (rms(samples, at - window / 2, window) < 1000) continue;
    const PeriodEstimate e = estimatePeriod(samples, at, window, rate / 400, rate / 120);
    if (e.correlation > 0.9) periods.push_back(e.period);
  }
  if (periods.empty()) return 0;
  std::nth_element(periods.begin(), periods.begin() + static_cast<long>(periods.size() / 2),
                   periods.end());
  return periods[periods.size() / 2];
}

}  // namespace celunova::tools
