// SPDX-License-Identifier: GPL-3.0-or-later
// A MIDI output that uses the first of two ports able to open: a real
// synthesizer when the system has one, otherwise the fallback. The choice is
// made again at each open, so a synthesizer started later is found.
#pragma once

#include "sound/midi_out.h"

namespace celunova {

class MidiOutChoice final : public MidiOut {
 public:
  MidiOutChoice(MidiOut& first, MidiOut& fallback) : first_(first), fallback_(fallback) {}

  bool open(int device) override;
  void close() override;
  void send(uint32_t shortMessage) override;
  void advance(int ms) override;

 private:
  MidiOut& first_;
  MidiOut& fallback_;
  MidiOut* active_ = nullptr;
};

}  // namespace celunova
