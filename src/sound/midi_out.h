// SPDX-License-Identifier: GPL-3.0-or-later
// The port to a MIDI synthesizer: an ALSA sequencer port, an embedded
// software synthesizer, or nothing. Messages are the platform's short
// messages: status, first and second data byte packed low byte first into one
// word. Everything is called from the program's one thread.
#pragma once

#include <cstdint>
#include <span>

namespace celunova {

struct MidiMessage {
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;
};

constexpr uint32_t packShortMessage(MidiMessage m) {
  return static_cast<uint32_t>(m.status) | static_cast<uint32_t>(m.data1) << 8 |
         static_cast<uint32_t>(m.data2) << 16;
}

constexpr MidiMessage unpackShortMessage(uint32_t word) {
  return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8 & 0x7F),
          static_cast<uint8_t>(word >> 16 & 0x7F)};
}

class MidiOut {
 public:
  virtual ~MidiOut() = default;

  // `device` 0 is the system's first output; false when there is none.
  virtual bool open(int device) = 0;
  virtual void close() = 0;
  virtual void send(uint32_t shortMessage) = 0;
  // The caller is about to wait `ms` without sending anything; a software
  // synthesizer renders that stretch now, so it plays while the caller waits.
  virtual void advance(int ms) = 0;
};

// Where a software synthesizer's samples go: the program's own sound queue.
class MidiSampleSink {
 public:
  virtual ~MidiSampleSink() = default;
  // 16-bit mono samples at `rate`, played after whatever is already queued.
  virtual void playSamples(std::span<const int16_t> samples, int rate) = 0;
};

}  // namespace celunova
