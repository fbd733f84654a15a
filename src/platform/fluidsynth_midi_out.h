// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI output used when the system has no synthesizer: an embedded
// FluidSynth with a General MIDI sound font, whose samples go into the
// program's own sound queue (so notes also reach --audio-out). Nothing plays
// by itself: audio is rendered on the main thread as the program's time
// passes, a short lead ahead of the console's clock so the queue never runs
// dry between two messages. The synthesizer lives from open to close.
#pragma once

#include <string>
#include <vector>

#include "console/clock.h"
#include "sound/midi_out.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace celunova {

inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class FluidSynthMidiOut final : public MidiOut {
 public:
  static constexpr int kRate = 22050;
  // Audio is queued this far ahead of the clock, so events sound this late.
  static constexpr int kLeadMs = 30;
  // After the last note the release is rendered at most this long.
  static constexpr int kMaxTailMs = 1500;

  FluidSynthMidiOut(Clock& clock, MidiSampleSink& sink, std::string soundFont = kDefaultSoundFont);
  ~FluidSynthMidiOut() override;
  FluidSynthMidiOut(const FluidSynthMidiOut&) = delete;
  FluidSynthMidiOut& operator=(const FluidSynthMidiOut&) = delete;

  bool open(int device) override;
  void close() override;
  void send(uint32_t shortMessage) override;
  void advance(int ms) override;

 private:
  int64_t frameAt(int64_t ms) const { return (ms - startMs_) * kRate / 1000; }
  // Renders from the last rendered frame up to the one at `ms` on the clock.
  void renderUntil(int64_t ms);
  // Renders `frames` frames into the sink; false when they were all silent.
  bool render(int64_t frames);
  void renderTail();
  void release();

  Clock& clock_;
  MidiSampleSink& sink_;
  std::string soundFont_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  int64_t startMs_ = 0;
  int64_t renderedFrames_ = 0;
  std::vector<int16_t> left_, right_, mono_;
};

}  // namespace celunova
