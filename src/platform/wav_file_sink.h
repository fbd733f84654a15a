// SPDX-License-Identifier: GPL-3.0-or-later
// --audio-out: an audio device that writes everything played into one WAV
// file on its real timeline, measured on the console's clock (virtual time
// for key scripts): silence between sounds, and a stop cuts the sound at the
// moment it happened. Whatever the format a sound has, the file is 16-bit mono
// at 22050 Hz, converted as on the sound device (platform/sample_converter.h). Samples become final
// once their time has passed; the header is kept up to date, so the file is valid even if the
// program ends abruptly.
#pragma once

#include <string>
#include <vector>

#include "console/clock.h"
#include "platform/sample_converter.h"
#include "sound/audio_device.h"
#include "sound/wave_file_writer.h"

namespace celunova {

class WavFileSink final : public AudioDevice {
 public:
  static constexpr int kRate = 22050;

  WavFileSink(Clock& clock, const std::string& path);
  ~WavFileSink() override;
  WavFileSink(const WavFileSink&) = delete;
  WavFileSink& operator=(const WavFileSink&) = delete;

  bool ok() const { return file_.isOpen(); }
  // Writes out what is still queued, as if it had played.
  void finish();

  std::vector<std::string> deviceNames() override { return {"WAV"}; }
  int open(const WaveFormat& format, int deviceId) override;
  void close() override {}
  bool queue(std::span<const uint8_t> bytes) override;
  size_t queuedBytes() override;
  void clear() override;

 private:
  int64_t sampleNow();
  void settleUntil(int64_t sample);
  void writeSamples(const int16_t* samples, size_t count);

  Clock& clock_;
  WaveFileWriter file_;
  int64_t startMs_ = 0;
  WaveFormat format_;
  SampleConverter converter_;
  int64_t written_ = 0;           // samples already in the file
  std::vector<int16_t> pending_;  // samples from written_ on, still in the future
};

}  // namespace celunova
