// SPDX-License-Identifier: GPL-3.0-or-later
// Where a recording cut short (the cut of unstressed units, the shortened
// front of a glide or a final s) may end so that the recording spoken after
// it takes over as smoothly as from the recording's own end. The database's
// recordings end at the start of a pitch period, at a quiet point of the
// waveform; a cut lands on the same point of an earlier period, found by
// matching the period before each place against the period before the end,
// so the periods on both sides of the join keep their length and phase.
// The places of each recording are found once and kept while the database
// that holds the recordings is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace celunova {

class MatchingCuts {
 public:
  // The length nearest `wanted` (within half the longest pitch period), and
  // not below `floor`, at which the recording repeats its own end; nothing
  // when it does not repeat there (noise, or a recording that was not cut at
  // a period).
  std::optional<size_t> cut(std::span<const uint8_t> recording, size_t wanted, size_t floor);
  // Forgets the places (the recordings are gone).
  void clear() { places_.clear(); }

 private:
  const std::vector<uint32_t>& placesOf(std::span<const uint8_t> recording);

  std::unordered_map<const uint8_t*, std::vector<uint32_t>> places_;
};

}  // namespace celunova
