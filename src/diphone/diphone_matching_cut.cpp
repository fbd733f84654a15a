// SPDX-License-Identifier: GPL-3.0-or-later
#include "diphone/diphone_matching_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace celunova {
namespace {

constexpr size_t kTemplate = 128;  // the last 12 ms before the end
constexpr size_t kReach = 100;     // half the longest pitch period (55 Hz)
constexpr double kAlike = 0.9;     // normalised correlation of a repeat
constexpr size_t kQuietReach = 4;
constexpr int kQuiet = 4;  // of 127

int centred(uint8_t b) {
  return b - 128;
}

// The quietest place near `near` where the bytes on both sides of the cut
// lie close to silence, so that the next recording, which starts at such a
// place too, continues without a step.
std::optional<size_t> quietNear(std::span<const uint8_t> x, size_t near) {
  std::optional<size_t> best;
  int quietest = kQuiet + 1;
  for (size_t d = 0; d <= kQuietReach; ++d) {
    for (const size_t i : {near - std::min(d, near), near + d}) {
      if (i < 1 || i >= x.size()) continue;
      const int level = std::max(std::abs(centred(x[i - 1])), std::abs(centred(x[i])));
      if (level < quietest) {
        quietest = level;
        best = i;
      }
    }
  }
  return best;
}

// Every p where the bytes before p repeat the bytes before the end: the
// peaks of their normalised correlation, moved to a quiet place.
std::vector<uint32_t> repeatsOfTheEnd(std::span<const uint8_t> x) {
  const size_t n = x.size();
  std::vector<uint32_t> places;
  if (n < 2 * kTemplate) return places;
  long long endEnergy = 0;
  for (size_t k = 1; k <= kTemplate; ++k)
    endEnergy += centred(x[n - k]) * centred(x[n - k]);
  if (endEnergy == 0) return places;
  std::vector<double> likeness(n, 0.0);
  long long energy = 0;  // of x[p - kTemplate, p)
  for (size_t k = 0; k < kTemplate; ++k)
    energy += centred(x[k]) * centred(x[k]);
  for (size_t p = kTemplate; p + 1 < n; ++p) {
    if (p > kTemplate) {
      energy += centred(x[p - 1]) * centred(x[p - 1]) -
                centred(x[p - 1 - kTemplate]) * centred(x[p - 1 - kTemplate]);
    }
    long long cross = 0;
    for (size_t k = 1; k <= kTemplate; ++k)
      cross += centred(x[p - k]) * centred(x[n - k]);
    if (energy > 0)
      likeness[p] = static_cast<double>(cross) /
                    std::sqrt(static_cast<double>(energy) * static_cast<double>(endEnergy));
  }
  for (size_t p = kTemplate + 1; p + 2 < n; ++p) {
    const double s = likeness[p];
    if (s < kAlike || s < likeness[p - 1] || s < likeness[p + 1]) continue;
    if (const auto quiet = quietNear(x, p)) {
      if (places.empty() || *quiet > places.back()) places.push_back(static_cast<uint32_t>(*quiet));
    }
  }
  return places;
}

}  // namespace

const std::vector<uint32_t>& MatchingCuts::placesOf(std::span<const uint8_t> recording) {
  auto it = places_.find(recording.data());
  if (it == places_.end()) it = places_.emplace(recording.data(), repeatsOfTheEnd(recording)).first;
  return it->second;
}

std::optional<size_t> MatchingCuts::cut(std::span<const uint8_t> recording, size_t wanted,
                                        size_t floor) {
  if (wanted >= recording.size()) return std::nullopt;
  const auto distance = [&](size_t q) { return q > wanted ? q - wanted : wanted - q; };
  std::optional<size_t> best;
  for (const uint32_t place : placesOf(recording)) {
    if (place < floor || distance(place) > kReach) continue;
    if (!best || distance(place) < distance(*best)) best = place;
  }
  return best;
}

}  // namespace celunova
