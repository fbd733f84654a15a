// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_shaping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "pitch_marks.h"
#include "resample.h"
#include "speech_track.h"

namespace celunova::tools {
namespace {

constexpr size_t kWindow = 220;           // 20 ms at 11025 Hz
constexpr double kFullStrength = 0.85;    // of the unit's loudest period
constexpr double kClosureQuiet = 0.03;    // of the carrier's peak
constexpr double kLongestClosureMs = 90;  // looked for before a stop's release

bool isPause(const PhonemeMark& mark) {
  return !mark.name.empty() && mark.name[0] == '_';
}

// espeak-ng marks these at their release; their closure lies before the mark.
bool isVoicelessStop(const std::string& name) {
  return name == "p" || name == "t" || name == "k" || name == "tS";
}

size_t at(const std::vector<PhonemeMark>& marks, size_t k) {
  return static_cast<size_t>(std::max(marks[k].sample, 0));
}

int maxAbs(std::span<const int16_t> x, size_t from, size_t to) {
  int m = 0;
  for (size_t i = from; i < std::min(to, x.size()); ++i)
    m = std::max(m, std::abs(static_cast<int>(x[i])));
  return m;
}

double periodRms(std::span<const int16_t> x, size_t from, double period) {
  const size_t to = std::min(x.size(), from + static_cast<size_t>(period));
  double sum = 0;
  for (size_t i = from; i < to; ++i)
    sum += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// A rising zero crossing (x[i-1] < 0 <= x[i]) within `reach` samples of
// `near`: the gentlest one, whose samples on both sides lie nearest to 0, so
// that recordings meeting there step no more than their own waveform does;
// `near` itself when there is none.
size_t risingZeroNear(std::span<const int16_t> x, size_t near, size_t reach) {
  size_t best = std::min(near, x.size());
  int gentlest = std::numeric_limits<int>::max();
  for (size_t i = near - std::min(reach, near); i <= near + reach && i < x.size(); ++i) {
    if (i < 1 || x[i - 1] >= 0 || x[i] < 0) continue;
    const int steep = std::max(-static_cast<int>(x[i - 1]), static_cast<int>(x[i]));
    if (steep < gentlest) {
      gentlest = steep;
      best = i;
    }
  }
  return best;
}

// One join point per pitch period of the voiced stretches: a quarter period
// before each pitch mark, where the fundamental rises through zero, moved to
// the nearest rising zero crossing of the waveform.
std::vector<size_t> joinPoints(const UnitRendering& r, double period) {
  const SpeechTrack track(r.pcm, r.rate, [&](double) { return period; });
  std::vector<size_t> points;
  for (const VoiceMark& m : findPitchMarks(r.pcm, track, period)) {
    if (!m.voiced || m.position < period) continue;
    const size_t p = risingZeroNear(r.pcm, m.position - static_cast<size_t>(period / 4),
                                    static_cast<size_t>(period / 16));
    if (points.empty() || p > points.back()) points.push_back(p);
  }
  return points;
}

// The join point nearest `near`, if one lies within `reach`.
std::optional<size_t> nearestPoint(const std::vector<size_t>& points, size_t near, double reach) {
  std::optional<size_t> best;
  for (const size_t p : points) {
    const double d = std::abs(static_cast<double>(p) - static_cast<double>(near));
    if (d <= reach && (!best || d < std::abs(static_cast<double>(*best) - near))) best = p;
  }
  return best;
}

// Where a voiceless stop's closure begins: the quiet stretch before its release.
size_t closureStart(std::span<const int16_t> x, size_t release, size_t ms) {
  const size_t limit =
      release - std::min(release, static_cast<size_t>(kLongestClosureMs * static_cast<double>(ms)));
  const int quiet = static_cast<int>(kClosureQuiet * maxAbs(x, limit, release));
  size_t c = release;
  while (c >= limit + ms && maxAbs(x, c - ms, c) <= quiet)
    c -= ms;
  return risingZeroNear(x, c, ms);
}

size_t unitStart(const UnitRendering& r, const std::vector<size_t>& points, double period,
                 size_t first, size_t end, int skip) {
  const size_t mark = at(r.phonemes, first);
  if (skip == 0) {
    double loudest = 0;
    for (const size_t p : points)
      if (p >= mark && p < end) loudest = std::max(loudest, periodRms(r.pcm, p, period));
    for (const size_t p : points)
      if (p >= mark && p < end && periodRms(r.pcm, p, period) >= kFullStrength * loudest) return p;
    return mark;
  }
  const size_t ms = kWindow / 20;
  if (isVoicelessStop(r.phonemes[first].name)) return closureStart(r.pcm, mark, ms);
  if (const auto p = nearestPoint(points, mark, period / 2)) return *p;
  return risingZeroNear(r.pcm, mark, ms);
}

size_t unitEnd(const UnitRendering& r, const std::vector<size_t>& points, double period,
               size_t start, size_t mark) {
  // espeak-ng's pause often begins after the sound has died away.
  const size_t ms = kWindow / 20;
  const int quiet = static_cast<int>(kClosureQuiet * maxAbs(r.pcm, start, mark));
  size_t sound = std::min(mark, r.pcm.size());
  while (sound > start + ms && maxAbs(r.pcm, sound - ms, sound) <= quiet)
    sound -= ms;
  size_t last = 0;
  for (const size_t p : points)
    if (p > start && p <= sound) last = p;
  // Voiced to its end: the last whole period; otherwise a zero crossing.
  if (last > 0 && static_cast<double>(sound - last) < 1.5 * period) return last;
  return risingZeroNear(r.pcm, sound, ms);
}

}  // namespace

UnitRendering resampleRendering(const Rendering& rendering, int fromRate, int toRate) {
  const double ratio = static_cast<double>(toRate) / fromRate;
  std::vector<float> x(rendering.samples.size());
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = rendering.samples[i] / 32768.0f;
  UnitRendering out{toRate, resample(x, ratio), {}, rendering.phonemes};
  out.pcm.reserve(out.samples.size());
  for (const float v : out.samples)
    out.pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
  for (PhonemeMark& mark : out.phonemes)
    mark.sample = static_cast<int>(std::lround(mark.sample * ratio));
  return out;
}

std::vector<float> cutUnit(const UnitRendering& r, double period, int skip, int keep) {
  const auto& marks = r.phonemes;
  int seen = 0;
  size_t first = marks.size();
  for (size_t k = 0; k < marks.size() && first == marks.size(); ++k) {
    if (!isPause(marks[k]) && seen++ == skip) first = k;
  }
  if (first == marks.size()) return {};
  size_t endMark = r.samples.size();
  for (size_t k = first + 1, kept = 1; k < marks.size(); ++k, ++kept) {
    if (isPause(marks[k]) || (keep > 0 && kept == static_cast<size_t>(keep))) {
      endMark = std::min(endMark, at(marks, k));
      break;
    }
  }
  const std::vector<size_t> points = joinPoints(r, period);
  const size_t start = unitStart(r, points, period, first, endMark, skip);
  const size_t end = std::min(unitEnd(r, points, period, start, endMark), r.samples.size());
  if (end <= start) return {};
  return std::vector<float>(r.samples.begin() + static_cast<long>(start),
                            r.samples.begin() + static_cast<long>(end));
}

float peakLoudness(const std::vector<float>& samples) {
  float best = 0;
  for (size_t at = 0; at < samples.size(); at += kWindow / 2) {
    const size_t end = std::min(samples.size(), at + kWindow);
    double sum = 0;
    for (size_t i = at; i < end; ++i)
      sum += samples[i] * samples[i];
    if (end > at)
      best = std::max(best, static_cast<float>(std::sqrt(sum / static_cast<double>(end - at))));
  }
  return best;
}

std::vector<uint8_t> toUnitBytes(const std::vector<float>& samples, float gain) {
  std::vector<uint8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float v = 128.0f + samples[i] * gain * 127.0f;
    out[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return out;
}

}  // namespace celunova::tools
