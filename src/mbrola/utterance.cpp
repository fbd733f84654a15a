// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/utterance.h"

#include <algorithm>
#include <cmath>

namespace celunova {
namespace {

// Natural speed is kept over this much of a half-phone next to its boundary.
constexpr double kProtectMs = 25;
// Cross-fades between recordings last up to twice this.
constexpr double kBlendMs = 10;
// The pitch range the voice is stretched to; points beyond are held there.
constexpr double kLowestHz = 50;
constexpr double kHighestHz = 800;
// The distance between marks where there is no recording to take it from: 80 samples at 16000 Hz.
constexpr double kSilenceStepMs = 5;

}  // namespace

Utterance::Utterance(const VoiceDatabase& voice)
    : voice_(voice), rate_(static_cast<double>(voice.sampleRate())) {}

// An utterance begins as if after a pause, so its first phone needs the unit from the pause to it.
uint16_t Utterance::previous() const {
  return phones_.empty() ? voice_.pause() : phones_.back().phone;
}

void Utterance::add(uint16_t phone, double ms, std::span<const PitchPoint> points) {
  // Looked up before the phone is stored, since previous() changes with that. It may be null, and
  // planNext() then goes through silence.
  const VoiceUnit* in = voice_.unit(previous(), phone);
  const int64_t start = end_;
  totalMs_ += ms;
  // Ends are rounded from the running total, so rounding errors do not pile up: three phones of
  // 33.33 ms at 16000 Hz end at 533, 1067 and 1600, where rounding each alone would give 1599.
  end_ = std::llround(totalMs_ * rate_ / 1000);
  const int64_t length = end_ - start;
  phones_.push_back({phone, start, length, in});
  for (const PitchPoint& p : points) {
    // Positions are percentages of the phone: 50 in a phone of 3200 samples that starts at 1600 is
    // sample 3200.
    contour_.add(static_cast<double>(start) + p.position / 100 * static_cast<double>(length),
                 p.hertz);
  }
}

void Utterance::finish() {
  finished_ = true;
}

// Plans the next phone once the unit that leaves it is known.
bool Utterance::planNext() {
  if (planned_ >= phones_.size()) return false;
  const bool last = planned_ + 1 == phones_.size();
  // The second half of a phone is taken from the unit to its successor, so the last phone waits
  // until that is written or the utterance is finished.
  if (last && !finished_) return false;
  const Entry& e = phones_[planned_];
  const uint16_t pause = voice_.pause();
  // Where two phones have no unit between them, the first ends with its unit to the pause and the
  // second begins with its unit from the pause.
  const VoiceUnit* in = e.in ? e.in : voice_.unit(pause, e.phone);
  const VoiceUnit* out = last ? voice_.unit(e.phone, pause) : phones_[planned_ + 1].in;
  if (!out) out = voice_.unit(e.phone, pause);
  const double first = in ? in->end - in->boundary : 0;
  const double second = out ? out->boundary - out->start : 0;
  // The phone is split in proportion to its two recorded halves: with 600 and 200 recorded
  // samples, a phone of 1600 switches after 1200. With neither half recorded it is split in the
  // middle.
  const double share = first + second > 0 ? first / (first + second) : 0.5;
  const double start = static_cast<double>(e.start);
  const double end = static_cast<double>(e.start + e.length);
  const double split = start + share * static_cast<double>(e.length);
  const double protect = kProtectMs * rate_ / 1000;
  // The first half starts at the phone's left boundary and the second ends at its right one, so
  // the protected stretches lie at the outer ends and the switch in the steady middle.
  Part a{in, {start, split, 0, 0, protect, true}};
  if (in) {
    a.map.unitStart = in->boundary;
    a.map.unitEnd = in->end;
  }
  Part b{out, {split, end, 0, 0, protect, false}};
  if (out) {
    b.map.unitStart = out->start;
    b.map.unitEnd = out->boundary;
  }
  parts_.push_back(a);
  parts_.push_back(b);
  ++planned_;
  return true;
}

// Plans phones on demand, two parts for each. Null means that the part does not exist or cannot be
// decided yet, so a caller may ask again after more text.
const Utterance::Part* Utterance::partAt(size_t index) {
  while (index >= parts_.size()) {
    if (!planNext()) return nullptr;
  }
  return &parts_[index];
}

double Utterance::horizon() const {
  if (finished_) return static_cast<double>(end_);
  // Without a point the pitch is still open, because the first point also sets the level before
  // it.
  if (phones_.empty() || contour_.empty()) return 0;
  // A mark within a blend of the last phone's start could need that phone's part for its fade, and
  // the last phone cannot be planned yet.
  const double phonesKnown = static_cast<double>(phones_.back().start) - kBlendMs * rate_ / 1000;
  return std::min(phonesKnown, contour_.lastSample());
}

int64_t Utterance::finalBefore() const {
  // Once the next mark is past the end, no frame is left to add and the rest is final up to the
  // exact length of the text.
  if (finished_ && nextMark_ >= static_cast<double>(end_)) return end_;
  // The next frame reaches back from its mark, so samples within that reach may still change and
  // are held back.
  return std::min<int64_t>(end_, static_cast<int64_t>(nextMark_) - kMaxFrameReach);
}

// Two parts follow each other in one recording, so nothing needs fading.
bool Utterance::joins(const Part& a, const Part& b) const {
  // This holds at a boundary between phones, where one unit runs on from one half to the next, and
  // between two silent parts. The unit check alone would not do: in a row of a phones the a-a unit
  // jumps from its end back to its start.
  return a.unit == b.unit && a.map.unitEnd == b.map.unitStart;
}

// Picks the recorded frame whose mark lies nearest to the unit time of `at`. Without a unit or
// marks the result is silence with the default spacing.
Utterance::Choice Utterance::choose(const Part& part, double at) const {
  Choice c;
  c.spacing = kSilenceStepMs * rate_ / 1000;
  if (!part.unit) return c;
  const auto marks = voice_.marks(*part.unit);
  if (marks.empty()) return c;
  const double u = part.map.unitTime(at);
  auto it = std::lower_bound(marks.begin(), marks.end(), u,
                             [](const VoiceMark& m, double t) { return m.position < t; });
  // With marks at 80 and 160, time 110 takes 80 and time 120, halfway, takes 160. Times past the
  // last mark take the last one.
  if (it == marks.end() || (it != marks.begin() && u - (it - 1)->position < it->position - u)) {
    --it;
  }
  const size_t k = static_cast<size_t>(it - marks.begin());
  const int after =
      k + 1 < marks.size() ? static_cast<int>(marks[k + 1].position - it->position) : 0;
  // A frame extends to the marks on either side. The first and last mark borrow the distance from
  // their other side, and a lone mark uses the silence step for both.
  const int before = k > 0 ? static_cast<int>(it->position - marks[k - 1].position) : after;
  c.frame.recording = voice_.recording(*part.unit);
  c.frame.mark = it->position;
  c.frame.left = before > 0 ? before : static_cast<int>(c.spacing);
  c.frame.right = after > 0 ? after : c.frame.left;
  c.voiced = it->voiced;
  // At least 1 ms, so that closely set marks cannot bring the chain of frames almost to a halt.
  c.spacing = std::max<double>(c.frame.right, rate_ / 1000);
  c.unit = part.unit;
  c.mark = k;
  return c;
}

bool Utterance::reachPart(double at) {
  while (true) {
    const Part* part = partAt(cursor_);
    if (!part) return false;
    // The end is exclusive, so parts of no length are skipped. The cursor only moves forward,
    // which suits marks placed in time order.
    if (part->map.outEnd > at) return true;
    ++cursor_;
  }
}

// A neighbouring part from another recording fades in or out around the switch.
Utterance::Fade Utterance::fadeAt(double at) {
  const bool hasNext = partAt(cursor_ + 1) != nullptr;  // may grow parts_
  const Part& part = parts_[cursor_];
  const double blend = kBlendMs * rate_ / 1000;
  const auto halfFade = [&](const Part& a, const Part& b) {
    // At most half of either part, so the fades at the two ends of a short part cannot overlap.
    return std::min(
        {blend, (a.map.outEnd - a.map.outStart) / 2, (b.map.outEnd - b.map.outStart) / 2});
  };
  if (cursor_ > 0 && !joins(parts_[cursor_ - 1], part)) {
    const double half = halfFade(parts_[cursor_ - 1], part);
    if (at < part.map.outStart + half) {
      // The other part's weight is 0.5 at the switch and falls to 0 at `half`: with half 160, it
      // is 0.25 at 80 samples after. The fade before the switch mirrors this, so the weights meet
      // there. A half of 0 never gets here.
      return {&parts_[cursor_ - 1], 0.5 - (at - part.map.outStart) / (2 * half)};
    }
  }
  if (hasNext && !joins(part, parts_[cursor_ + 1])) {
    const double half = halfFade(part, parts_[cursor_ + 1]);
    if (at > part.map.outEnd - half) {
      return {&parts_[cursor_ + 1], 0.5 - (part.map.outEnd - at) / (2 * half)};
    }
  }
  return {};
}

bool Utterance::placeMark() {
  double at = nextMark_;
  // Refusing leaves nextMark_ as it is, so the same mark is tried again once more text is known.
  if (at >= horizon() || !reachPart(at)) return false;
  const Fade fade = fadeAt(at);
  const Part& part = parts_[cursor_];
  Choice mine = choose(part, at);
  Choice theirs;
  if (fade.other) theirs = choose(*fade.other, at);
  Choice& main = fade.weight > 0.5 ? theirs : mine;
  const double period =
      rate_ / std::clamp(contour_.hertzAt(at, voice_.defaultPitch()), kLowestHz, kHighestHz);
  // Where voicing starts, the first period goes where the recording has it,
  // not where the chain of noise frames before it happens to end.
  if (!fade.other && mine.unit && mine.voiced && !last_.voiced) {
    // A nearest mark at 400 when the unit time is 380 moves the period 20 samples later; the move
    // is held to half a period either way.
    at += std::clamp(static_cast<double>(mine.frame.mark) - part.map.unitTime(at), -period / 2,
                     period / 2);
  }
  // A noise frame used twice in a row runs backwards, so stretched noise does not buzz.
  if (main.unit && !main.voiced && main.unit == last_.unit && main.mark == last_.mark) {
    main.frame.reversed = !last_.reversed;
  }
  last_ = {main.unit, main.mark, main.frame.reversed, main.voiced};
  const auto position = static_cast<int64_t>(std::lround(at));
  if (mine.unit) {
    // During a fade the two gains add up to one, and both frames are centred on the same output
    // sample.
    mine.frame.gain = static_cast<float>(1 - fade.weight);
    output_.add(mine.frame, position);
  }
  if (theirs.unit) {
    theirs.frame.gain = static_cast<float>(fade.weight);
    output_.add(theirs.frame, position);
  }
  // Voiced frames follow at the wanted pitch period and others at their recorded spacing, so the
  // contour does not touch noise. As frames are chosen by time, periods are repeated or left out
  // as needed and the duration does not depend on the pitch.
  nextMark_ = at + (main.voiced ? period : main.spacing);
  return true;
}

size_t Utterance::render(std::span<int16_t> out) {
  const int64_t wanted = output_.final() + static_cast<int64_t>(out.size());
  // Places only as many marks as this request needs. It stops early when the text does not decide
  // the next one, and the caller then gets fewer samples than it asked for.
  while (finalBefore() < wanted && placeMark()) {
  }
  return output_.take(finalBefore(), out);
}

}  // namespace celunova
