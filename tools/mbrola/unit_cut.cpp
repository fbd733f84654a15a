// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_cut.h"

#include <algorithm>

namespace celunova::tools {
namespace {

constexpr double kPauseHalfMs = 40;
constexpr double kClosureMs = 30;  // of a stop after a pause, where no closure can be heard

const Br4Phone& neighbourPhone(const Br4Phone& phone) {
  // The carrier's neighbour of a vowel is p, of anything else a.
  const auto phones = br4Phones();
  const char* name = isVowel(phone) ? "p" : "a";
  return *std::find_if(phones.begin(), phones.end(),
                       [&](const Br4Phone& p) { return std::string(p.name) == name; });
}

class Boundaries {
 public:
  Boundaries(const SpeechTrack& track, int rate) : track_(track), ms_(rate / 1000.0) {}

  // The heard boundary between phones a and b near espeak's event; `aFrom`
  // is where a began.
  double between(const Br4Phone& a, const Br4Phone& b, double event, double aFrom) const {
    if (a.kind == PhoneKind::kPause) {
      if (b.kind == PhoneKind::kStop && !b.voiced) return std::max(aFrom, event - kClosureMs * ms_);
      return b.voiced ? voicingStart(event) : event;
    }
    if (b.kind == PhoneKind::kPause) {
      return a.voiced ? voicingEnd(event) : soundEnd(event, track_.medianRms(aFrom, event), aFrom);
    }
    if (a.voiced && isVoicelessConsonant(b)) return voicingEnd(event);
    if (isVoicelessConsonant(a) && b.voiced) return voicingStart(event);
    if (b.kind == PhoneKind::kStop) return closureStart(event, track_.medianRms(aFrom, event));
    return event;
  }

 private:
  // Where the loudness falls below a third of the phone before, as a closure does.
  double closureStart(double event, double level) const {
    const int last = track_.frameOf(event + 20 * ms_);
    for (int f = track_.frameOf(event - 60 * ms_); f <= last; ++f) {
      if (track_.at(f).rms < 0.3 * level) return track_.sampleOf(f);
    }
    return event;
  }
  // The end of the sound before a pause: espeak-ng's pause often begins later.
  double soundEnd(double event, double level, double from) const {
    const int first = track_.frameOf(from);
    for (int f = track_.frameOf(event + 20 * ms_); f > first; --f) {
      if (track_.at(f).rms >= 0.1 * level) return track_.sampleOf(f + 1);
    }
    return event;
  }
  // A closure or a voiceless sound after a voiced one: espeak-ng counts the
  // silence of a closure to the phoneme before the stop.
  double voicingEnd(double event) const {
    const int first = track_.frameOf(event - 60 * ms_);
    for (int f = track_.frameOf(event + 10 * ms_); f >= first; --f) {
      if (track_.at(f).voiced) return track_.sampleOf(f + 1);
    }
    return event;
  }
  double voicingStart(double event) const {
    const int last = track_.frameOf(event + 30 * ms_);
    for (int f = track_.frameOf(event - 15 * ms_); f <= last; ++f) {
      if (track_.at(f).voiced) return track_.sampleOf(f);
    }
    return event;
  }

  const SpeechTrack& track_;
  const double ms_;
};

}  // namespace

Events phonemeEvents(const Rendering& rendering, double scale) {
  Events events;
  for (const PhonemeMark& mark : rendering.phonemes) {
    const double at = mark.sample * scale;
    // The glide espeak-ng puts after an i before a vowel belongs to the i.
    if (mark.name == ";") continue;
    if (!mark.name.empty() && mark.name[0] == '_') {
      if (!events.names.empty() && events.end == 0) events.end = at;
      continue;
    }
    events.names.push_back(mark.name);
    events.starts.push_back(at);
    events.end = 0;
  }
  if (events.end == 0) events.end = rendering.samples.size() * scale;
  return events;
}

std::optional<UnitPlace> placeUnit(const Carrier& carrier, const Events& events,
                                   const SpeechTrack& track, const Br4Phone& left,
                                   const Br4Phone& right, int rate) {
  if (events.names != carrier.expected) return std::nullopt;
  const double ms = rate / 1000.0;
  const Boundaries boundaries(track, rate);
  const auto startOf = [&](int index) {
    return index < static_cast<int>(events.starts.size())
               ? events.starts[static_cast<size_t>(index)]
               : events.end;
  };
  UnitPlace place;
  if (left.kind == PhoneKind::kPause) {
    const double event = startOf(0);
    place.boundary = boundaries.between(left, right, event, 0);
    place.start = std::max(0.0, place.boundary - kPauseHalfMs * ms);
  } else {
    const double leftStart = boundaries.between(neighbourPhone(left), left, startOf(carrier.left),
                                                startOf(carrier.before));
    place.boundary = boundaries.between(left, right, startOf(carrier.left + 1), leftStart);
    place.start = (leftStart + place.boundary) / 2;
  }
  if (right.kind == PhoneKind::kPause) {
    place.end = place.boundary + kPauseHalfMs * ms;
  } else {
    const double rightEnd = boundaries.between(right, neighbourPhone(right),
                                               startOf(carrier.right + 1), place.boundary);
    place.end = (place.boundary + rightEnd) / 2;
  }
  if (!(place.start <= place.boundary && place.boundary <= place.end)) return std::nullopt;
  return place;
}

}  // namespace celunova::tools
