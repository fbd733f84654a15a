// SPDX-License-Identifier: GPL-3.0-or-later
// One utterance of the PSOLA synthesizer, from its first phone to the flush
// that ends it. Phones come in one by one; samples are made on request, as
// far as the phones and pitch points written so far decide them: a phone's
// second half needs the next phone, and the pitch between two points needs
// the second point. Every phone lasts exactly its duration (rounded to the
// sample on the running total) and the pitch follows the line through the
// points.
//
// Each phone is the second half of the unit that enters it and the first
// half of the unit that leaves it, split in the units' own proportion. Where
// two recordings meet, frames of both are cross-faded over a few periods.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mbrola/overlap_add.h"
#include "mbrola/phone_line.h"
#include "mbrola/pitch_contour.h"
#include "mbrola/time_map.h"
#include "mbrola/voice_database.h"

namespace celunova {

class Utterance {
 public:
  // The voice must outlive the utterance.
  explicit Utterance(const VoiceDatabase& voice);

  // The phone the next one joins: the pause at the start.
  uint16_t previous() const;
  // A phone of the voice. Without a unit from the previous phone to it, the
  // two meet through silence: the previous one fades out as before a pause,
  // this one starts as after a pause.
  void add(uint16_t phone, double ms, std::span<const PitchPoint> points);
  // No more phones: the last one is followed by the pause.
  void finish();

  bool finished() const { return finished_; }
  // Finished and every sample handed out.
  bool done() const { return finished_ && output_.final() >= end_; }
  // Samples of the phones so far not yet handed out.
  int64_t unread() const { return end_ - output_.final(); }

  // The next samples that are ready, at most out.size(); 0 when the phones
  // and points so far decide no more.
  size_t render(std::span<int16_t> out);

 private:
  struct Entry {
    uint16_t phone;
    int64_t start;
    int64_t length;
    const VoiceUnit* in;  // from the previous phone; nullptr: through silence
  };
  struct Part {
    const VoiceUnit* unit;  // nullptr: silence
    TimeMap map;
  };
  struct Choice {
    Frame frame;
    bool voiced = false;
    double spacing = 0;  // to the recording's next mark
    const VoiceUnit* unit = nullptr;
    size_t mark = 0;
  };

  struct Fade {
    const Part* other = nullptr;  // the part faded with the current one
    double weight = 0;            // of the other part
  };
  struct LastFrame {
    const VoiceUnit* unit = nullptr;
    size_t mark = 0;
    bool reversed = false;
    bool voiced = false;
  };

  bool planNext();
  bool reachPart(double at);
  Fade fadeAt(double at);
  const Part* partAt(size_t index);
  double horizon() const;
  int64_t finalBefore() const;
  bool placeMark();
  Choice choose(const Part& part, double at) const;
  bool joins(const Part& a, const Part& b) const;

  const VoiceDatabase& voice_;
  const double rate_;
  std::vector<Entry> phones_;
  std::vector<Part> parts_;  // two per planned phone
  size_t planned_ = 0;       // phones with their parts
  size_t cursor_ = 0;        // the part of the next mark
  PitchContour contour_;
  OverlapAdd output_;
  double totalMs_ = 0;
  int64_t end_ = 0;
  bool finished_ = false;
  double nextMark_ = 0;
  LastFrame last_;
};

}  // namespace celunova
