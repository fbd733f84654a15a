// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi.h"

#include <string>

#include "console/console.h"
#include "console/transcript.h"
#include "sound/midi_out.h"

namespace celunova {
namespace {

constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kProgramChange = 0xC0;

}  // namespace

void Midi::midiOpen(int device) {
  // A missing device is not an error: the melody keeps its timing in silence.
  open_ = out_.open(device);
  midiProgram(0);
}

void Midi::midiClose() {
  if (open_) out_.close();
  open_ = false;
}

void Midi::midiProgram(int program) {
  transcript_.line("midi program", std::to_string(program));
  send(kProgramChange, program, 0);
}

void Midi::midiNoteOn(int octave, int note) {
  sendNote(kNoteOn, "midi on", octave, note);
}

void Midi::midiNoteOff(int octave, int note) {
  sendNote(kNoteOff, "midi off", octave, note);
}

void Midi::midiPlay(int octave, int note, int ms) {
  midiNoteOn(octave, note);
  wait(ms);
  midiNoteOff(octave, note);
}

void Midi::sendNote(uint8_t status, const char* kind, int octave, int note) {
  const int key = midiKey(octave, note);
  if (key < 0 || key > 127) return;
  transcript_.line(kind, std::to_string(key));
  send(status, key, kVelocity);
}

void Midi::send(uint8_t status, int data1, int data2) {
  if (!open_) return;
  out_.send(
      packShortMessage({static_cast<uint8_t>(status | kChannel), static_cast<uint8_t>(data1 & 0x7F),
                        static_cast<uint8_t>(data2 & 0x7F)}));
}

void Midi::wait(int ms) {
  if (ms <= 0) return;
  // The whole note is queued before the wait: the sound queue drops what it
  // is handed while a key is waiting, and a key typed during a note must not
  // silence the rest of it.
  if (open_) out_.advance(ms);
  console_.delay(ms);
}

}  // namespace celunova
