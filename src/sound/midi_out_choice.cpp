// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi_out_choice.h"

namespace celunova {

// Forwards MIDI calls to the port held in active_, and drops them while it is null. Opening closes
// the previous port first, so a failed reopen leaves none active.
bool MidiOutChoice::open(int device) {
  close();
  if (first_.open(device)) {
    active_ = &first_;
  } else if (fallback_.open(device)) {
    active_ = &fallback_;
  }
  return active_ != nullptr;
}

void MidiOutChoice::close() {
  if (active_) active_->close();
  active_ = nullptr;
}

void MidiOutChoice::send(uint32_t shortMessage) {
  if (active_) active_->send(shortMessage);
}

void MidiOutChoice::advance(int ms) {
  if (active_) active_->advance(ms);
}

}  // namespace celunova
