// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI notes for the spreadsheet's melodies: channel 1, velocity 100, keys
// named by octave and note (key = 12 x (octave + 1) + note, so octave 4 note 0
// is middle C, key 60). The device is opened for one melody and closed after
// it; without a device the same calls take the same time in silence. Every
// message is written to the transcript. One Midi object serves the program;
// it borrows the console (for waiting) and the MIDI output port.
#pragma once

#include <cstdint>

namespace celunova {

class Console;
class MidiOut;
class Transcript;

class Midi {
 public:
  static constexpr int kVelocity = 100;
  static constexpr uint8_t kChannel = 0;  // channel 1 on the wire

  Midi(Console& console, MidiOut& out, Transcript& transcript)
      : console_(console), out_(out), transcript_(transcript) {}
  Midi(const Midi&) = delete;
  Midi& operator=(const Midi&) = delete;

  // Opens output `device` and selects program 0.
  void midiOpen(int device);
  void midiClose();
  void midiProgram(int program);
  void midiNoteOn(int octave, int note);
  void midiNoteOff(int octave, int note);
  // Note on, `ms` of waiting, note off. Keys typed meanwhile stay queued.
  void midiPlay(int octave, int note, int ms);

  bool deviceOpen() const { return open_; }

 private:
  void sendNote(uint8_t status, const char* kind, int octave, int note);
  void send(uint8_t status, int data1, int data2);
  void wait(int ms);

  Console& console_;
  MidiOut& out_;
  Transcript& transcript_;
  bool open_ = false;
};

// The key of a note; outside 0..127 it cannot be sent.
constexpr int midiKey(int octave, int note) {
  return 12 * (octave + 1) + note;
}

}  // namespace celunova
