// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player: every sound of the program reaches the device through
// here. It parses wave files and images, keeps one device stream open in the
// current format (reopened only when a sound needs another one) and feeds it
// in blocks of at most 8192 bytes, at most 16 in flight. Completion is learnt
// by polling the device's queue from the main thread inside the player's
// waits. A pending key stops playback; the key stays queued. One SoundPlayer
// serves the program; it borrows the console and the device.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/sound_timeline.h"
#include "sound/audio_device.h"
#include "sound/sound_blocks.h"
#include "sound/wave_cache.h"
#include "sound/wave_format.h"

namespace celunova {

class Console;
class Transcript;

class SoundPlayer final : public SoundTimeline {
 public:
  // Is the console's sound timeline for as long as the player lives.
  SoundPlayer(Console& console, AudioDevice& device, Transcript& transcript);
  ~SoundPlayer() override;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Chooses the output device whose name equals `name` (case ignored); no
  // match keeps the default device.
  void selectDevice(std::string_view name);

  // 0 played (or stopped by a key), -1 missing or unusable file, other: the
  // device's error code.
  int playWaveFile(const std::string& path);
  // Returns once the last block is queued.
  int playWaveImage(std::span<const uint8_t> image);
  int playSamples(std::span<const uint8_t> data, WaveFormat format);
  // Queues as many whole blocks of `data` as there are free slots, at once:
  // it never waits and never looks at the console, so a synthesizer may call
  // it from inside its own callback. The bytes taken (whole blocks only);
  // none while a sound of another format still plays.
  size_t queueWholeBlocks(std::span<const uint8_t> data, WaveFormat format);
  // A recorded file's bytes from the cache (nullptr when it cannot be read).
  const std::vector<uint8_t>* recording(const std::string& path) { return cache_.load(path); }

  bool soundIsPlaying();
  void stopSound();
  // Waits, handling the console's events, while sound plays (a key stops it).
  void waitWhilePlaying();
  // When everything queued will have played, on the console's clock.
  int64_t soundEndsAtMs() override;
  // A wait step for loops that poll the sound: up to 10 ms, never past its end.
  int quietStepMs();
  void closeDevice();

  void setNoWait(bool on) { noWait_ = on; }
  bool noWait() const { return noWait_; }
  void setFastPlayback(bool on) { fastPlayback_ = on; }
  bool fastPlayback() const { return fastPlayback_; }
  void setCompressSpeech(bool on) { compressSpeech_ = on; }
  bool compressSpeech() const { return compressSpeech_; }
  int inFlight() const { return inFlight_; }
  int deviceId() const { return deviceId_; }
  bool deviceOpen() const { return open_; }
  const WaveFormat& currentFormat() const { return format_; }

 private:
  int playFileData(const std::vector<uint8_t>& bytes, const WaveData& wave);
  WaveFormat deviceFormat(const WaveFormat& format) const;
  void queuePiece(std::span<const uint8_t> piece, const WaveFormat& format);
  int setFormat(const WaveFormat& format);
  // At once: nothing may be in flight.
  int reopen(const WaveFormat& format);
  bool queueBlock(std::span<const uint8_t> data);
  void poll();
  int msUntilQuiet();

  Console& console_;
  AudioDevice& device_;
  Transcript& transcript_;
  WaveCache cache_;
  int deviceId_ = -1;
  bool open_ = false;
  int openError_ = 0;  // a device that failed once stays silent
  WaveFormat format_{0, 0, 0};
  // Cumulative byte count at the end of each slot's block; completion is
  // "the device has played past it".
  std::array<uint64_t, kBlockSlots + 1> slotEnd_{};
  int lastSlot_ = 0;
  int inFlight_ = 0;
  uint64_t bytesQueued_ = 0;
  bool noWait_ = false;
  bool fastPlayback_ = false;
  bool compressSpeech_ = false;
  std::vector<uint8_t> work_;
  std::vector<uint8_t> block_;
};

}  // namespace celunova
