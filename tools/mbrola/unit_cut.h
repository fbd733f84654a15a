// SPDX-License-Identifier: GPL-3.0-or-later
// Where a diphone unit lies in its carrier's rendering. espeak-ng's phoneme
// events say where it began each phoneme; the phone boundaries a listener
// hears are moved to the acoustics: a stop begins where its closure falls
// silent, a voiceless consonant where voicing stops, a voiced sound where
// voicing starts. The unit runs from the middle of its left phone to the
// middle of its right one (40 ms into a pause).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "br4_phones.h"
#include "carrier.h"
#include "espeak_render.h"
#include "speech_track.h"

namespace celunova::tools {

struct UnitPlace {
  double start = 0;  // samples of the rendering
  double boundary = 0;
  double end = 0;
};

// Phoneme events in samples of the (resampled) rendering, pauses left out.
struct Events {
  std::vector<std::string> names;
  std::vector<double> starts;
  double end = 0;  // where the last phoneme ends
};

Events phonemeEvents(const Rendering& rendering, double scale);

// Empty when the events are not the carrier's phonemes.
std::optional<UnitPlace> placeUnit(const Carrier& carrier, const Events& events,
                                   const SpeechTrack& track, const Br4Phone& left,
                                   const Br4Phone& right, int rate);

}  // namespace celunova::tools
