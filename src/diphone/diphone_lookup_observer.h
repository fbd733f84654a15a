// SPDX-License-Identifier: GPL-3.0-or-later
// How each database name of a spoken phonetic string was resolved, for the
// coverage checks of the tests and of tools/diphones: DiphoneSynth hands every
// lookup to the observer it was given.
#pragma once

#include <cstddef>
#include <string_view>

namespace celunova {

enum class DiphoneLookup {
  kFound,     // recorded under that name
  kFallback,  // missing; shorter names were tried
  kNoise,     // missing short unit: a noise burst
  kSilent,    // missing, and nothing to fall back on
};

class DiphoneLookupObserver {
 public:
  virtual ~DiphoneLookupObserver() = default;
  // `bytes`: what the lookup added to the image.
  virtual void lookedUp(std::string_view name, DiphoneLookup result, size_t bytes) = 0;
};

}  // namespace celunova
