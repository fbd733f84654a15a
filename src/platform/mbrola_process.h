// SPDX-License-Identifier: GPL-3.0-or-later
// A user's `mbrola` program as the MBROLA synthesizer: one child process
// `mbrola [-e] VOICE - -.raw` kept running across utterances, fed phone
// lines on its input and read back as raw 16-bit samples at the voice's rate
// (16000 Hz for the Brazilian voices). A line "#" makes it deliver everything
// written so far; SIGUSR1 makes it drop what it has not spoken yet.
//
// Raw samples carry no end mark, so the utterance's length is counted from
// the durations written: after a flush, read() waits until that many samples
// have come (give or take the program's rounding), never longer than
// `silentMs` without a sample. A program that dies or stops answering is
// stopped and reported; the caller restarts it with close() and open().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mbrola/mbrola_synthesizer.h"
#include "platform/mbrola_child.h"

namespace celunova {

struct MbrolaTiming {
  int startMs = 5000;   // for the program to load its voice and answer
  int silentMs = 2000;  // without a sample while an utterance is owed
  int settleMs = 30;    // of quiet that ends an utterance a little short
};

class MbrolaProcess final : public MbrolaSynthesizer {
 public:
  explicit MbrolaProcess(std::string program = "mbrola", MbrolaTiming timing = {},
                         int sampleRate = 16000);

  bool open(const std::string& voicePath) override;
  void close() override;
  bool write(std::string_view text) override;
  bool flush() override;
  long read(std::span<int16_t> out) override;
  void reset() override;
  void setNoError(int value) override;
  int noError() const override { return noError_; }
  int sampleRate() const override { return child_.running() ? rate_ : 0; }
  MbrolaError lastError() const override { return error_; }
  std::string lastErrorText() const override { return errorText_; }

 private:
  bool fail(MbrolaError error, std::string text);
  bool failProcess(const std::string& what);
  bool start();
  void collect();
  bool owed() const;
  bool waitForSamples(int ms);
  void drain();

  std::string program_;
  MbrolaTiming timing_;
  int rate_;
  std::string voicePath_;
  MbrolaChild child_;
  int noError_ = 0;
  bool startedWithNoError_ = false;
  std::vector<int16_t> samples_;  // received, not yet read
  size_t head_ = 0;
  double unflushedMs_ = 0;  // of the utterance being written
  int unflushedPhones_ = 0;
  int64_t due_ = 0;  // samples of the flushed utterances
  int64_t dueSlack_ = 0;
  int64_t arrived_ = 0;
  MbrolaError error_ = MbrolaError::kNone;
  std::string errorText_;
};

}  // namespace celunova
