// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fluidsynth_midi_out.h"

#include <fluidsynth.h>
#include <omp.h>

#include <algorithm>
#include <cstdlib>

#include "settings/suite_folder.h"

namespace celunova {
namespace {

// Plays MIDI messages by rendering FluidSynth's audio in step with a clock and handing it to a
// sample sink. open() builds the synthesizer and marks the clock time that counts as frame 0.
// send() and advance() both go through renderUntil(), which brings renderedFrames_ up to a point
// slightly ahead of the clock; render() does the work in blocks of at most this many frames and
// mixes them to mono. close() lets the notes die away before it frees the synthesizer, and while
// synth_ is null the other calls do nothing.
constexpr int kBlockFrames = 512;
// FluidSynth's default gain (0.2) is much quieter than the program's speech.
constexpr double kGain = 2.0;
// Compared with the absolute value of a mixed 16-bit sample; a stretch with nothing above it
// counts as silent and ends the tail.
constexpr int kSilenceLevel = 8;

// A null function makes FluidSynth drop the messages of that level. The setting holds for the
// whole process, not for one synthesizer.
void silenceFluidSynthLog() {
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
    fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

FluidSynthMidiOut::FluidSynthMidiOut(Clock& clock, MidiSampleSink& sink, std::string soundFont)
    : clock_(clock), sink_(sink), soundFont_(std::move(soundFont)) {}

// Frees without rendering a tail, so the sink is not called during destruction; close() is the way
// to hear the last release.
FluidSynthMidiOut::~FluidSynthMidiOut() {
  release();
}

bool FluidSynthMidiOut::open(int device) {
  // Opening again first finishes the previous session, tail included.
  close();
  if (device != 0 || !fileExists(soundFont_)) return false;
  // FluidSynth parallelises voices with OpenMP; the program keeps to one thread.
  omp_set_num_threads(1);
  silenceFluidSynthLog();
  settings_ = new_fluid_settings();
  if (!settings_) return false;
  fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
  fluid_settings_setnum(settings_, "synth.gain", kGain);
  fluid_settings_setint(settings_, "synth.cpu-cores", 1);
  fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
  fluid_settings_setint(settings_, "synth.reverb.active", 0);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  synth_ = new_fluid_synth(settings_);
  // release() copes with either pointer being null, so it serves both failures.
  if (!synth_ || fluid_synth_sfload(synth_, soundFont_.c_str(), 1) == FLUID_FAILED) {
    release();
    return false;
  }
  startMs_ = clock_.nowMs();
  renderedFrames_ = 0;
  return true;
}

void FluidSynthMidiOut::close() {
  if (!synth_) return;
  // Channel -1 means all channels. The notes enter their release instead of being cut, and that is
  // what renderTail() then records.
  fluid_synth_all_notes_off(synth_, -1);
  renderTail();
  release();
}

void FluidSynthMidiOut::release() {
  // The synthesizer uses the settings, so it has to go first.
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
  synth_ = nullptr;
  settings_ = nullptr;
}

void FluidSynthMidiOut::send(uint32_t shortMessage) {
  if (!synth_) return;
  // Audio up to the event's moment is rendered before the event is applied; the other way round
  // the note would begin too early. At 100 ms after opening, the target is 130 ms, frame 130 *
  // 22050 / 1000 = 2866.
  renderUntil(clock_.nowMs() + kLeadMs);
  const MidiMessage m = unpackShortMessage(shortMessage);
  const int channel = m.status & 0x0F;
  switch (m.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, channel, m.data1);
      break;
    case 0x90:
      fluid_synth_noteon(synth_, channel, m.data1, m.data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, channel, m.data1);
      break;
    // Other messages, such as controllers and pitch bend, are ignored, though the time before them
    // has been rendered.
    default:
      break;
  }
}

void FluidSynthMidiOut::advance(int ms) {
  if (synth_) renderUntil(clock_.nowMs() + std::max(ms, 0) + kLeadMs);
}

void FluidSynthMidiOut::renderUntil(int64_t ms) {
  // When the program fell behind (a long pause with nothing rendered), the
  // stretch already past is skipped rather than played late.
  renderedFrames_ = std::max(renderedFrames_, frameAt(clock_.nowMs()));
  const int64_t target = frameAt(ms);
  // The target can lie behind when an earlier advance() already rendered past it; then there is
  // nothing to do.
  if (target > renderedFrames_) render(target - renderedFrames_);
}

bool FluidSynthMidiOut::render(int64_t frames) {
  // Collects the whole request, so the sink gets one call however many blocks it takes.
  mono_.clear();
  bool sound = false;
  while (frames > 0) {
    const int n = static_cast<int>(std::min<int64_t>(frames, kBlockFrames));
    left_.resize(static_cast<size_t>(n));
    right_.resize(static_cast<size_t>(n));
    fluid_synth_write_s16(synth_, n, left_.data(), 0, 1, right_.data(), 0, 1);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      // The sum is made in int, so two loud channels do not overflow: 30000 and 30000 give 60000,
      // halved to 30000.
      const int16_t s = static_cast<int16_t>((left_[i] + right_[i]) / 2);
      sound = sound || std::abs(s) > kSilenceLevel;
      mono_.push_back(s);
    }
    frames -= n;
    renderedFrames_ += n;
  }
  if (!mono_.empty()) sink_.playSamples(mono_, kRate);
  return sound;
}

void FluidSynthMidiOut::renderTail() {
  renderUntil(clock_.nowMs() + kLeadMs);
  // 22050 / 20 = 1102 frames, about 50 ms: the tail is checked for silence once per step.
  constexpr int kStepFrames = kRate / 20;
  // A sound that does not die away is given up too: no step starts once 1500 * 22050 / 1000 =
  // 33075 frames are done.
  for (int done = 0; done < kMaxTailMs * kRate / 1000; done += kStepFrames) {
    if (!render(kStepFrames)) break;
  }
}

}  // namespace celunova
