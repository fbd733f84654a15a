// SPDX-License-Identifier: GPL-3.0-or-later
// Our own MBROLA-compatible synthesizer: a diphone voice of our database
// format (docs/mbrola.md) spoken by pitch-synchronous overlap-add. Phone
// lines are checked as they are written; samples are made when read, as far
// as the text so far decides them, a bounded amount per read so that the
// caller can start playing at once. Utterances ended by a flush queue up
// until their samples are read.
#pragma once

#include <deque>
#include <string>

#include "mbrola/mbrola_synthesizer.h"
#include "mbrola/utterance.h"
#include "mbrola/voice_database.h"

namespace celunova {

class PsolaSynthesizer final : public MbrolaSynthesizer {
 public:
  // At most this many samples come out of one read.
  static constexpr size_t kReadChunk = 2048;

  PsolaSynthesizer() = default;
  PsolaSynthesizer(const PsolaSynthesizer&) = delete;
  PsolaSynthesizer& operator=(const PsolaSynthesizer&) = delete;

  bool open(const std::string& voicePath) override;
  // A voice already in memory (tests, tools).
  bool openVoice(VoiceData voice);
  void close() override;
  bool write(std::string_view text) override;
  bool flush() override;
  long read(std::span<int16_t> out) override;
  void reset() override;
  void setNoError(int value) override { noError_ = value; }
  int noError() const override { return noError_; }
  int sampleRate() const override;
  MbrolaError lastError() const override { return error_; }
  std::string lastErrorText() const override { return errorText_; }

 private:
  bool fail(MbrolaError error, std::string text);
  bool addPhone(const Phone& phone);
  Utterance& openUtterance();
  int64_t unread() const;

  VoiceDatabase voice_;
  std::deque<Utterance> utterances_;
  int noError_ = 0;
  MbrolaError error_ = MbrolaError::kNone;
  std::string errorText_;
};

}  // namespace celunova
