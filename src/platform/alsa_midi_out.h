// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI output to a real synthesizer: the first ALSA sequencer port that
// accepts events (a hardware synthesizer, or a software one such as a
// running FluidSynth or TiMidity++ server). Events are sent directly, not
// queued, so they sound when they are sent. open fails when the system has
// no sequencer or no such port.
#pragma once

#include <cstdint>

#include "sound/midi_out.h"

struct _snd_seq;

namespace celunova {

class AlsaMidiOut final : public MidiOut {
 public:
  AlsaMidiOut() = default;
  ~AlsaMidiOut() override;
  AlsaMidiOut(const AlsaMidiOut&) = delete;
  AlsaMidiOut& operator=(const AlsaMidiOut&) = delete;

  bool open(int device) override;
  void close() override;
  void send(uint32_t shortMessage) override;
  void advance(int) override {}

 private:
  // The `device`-th port that can receive events; false when there is none.
  bool findPort(int device, int& client, int& port);

  _snd_seq* seq_ = nullptr;
  int ownPort_ = -1;
};

// Whether a port found on the sequencer can play notes: it takes written
// events, and it is neither the system's announcement port nor a MIDI-through
// port, which would swallow the notes.
bool isSynthesizerPort(int client, unsigned capability, const char* name);

}  // namespace celunova
