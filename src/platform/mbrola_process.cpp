// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mbrola_process.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "mbrola/phone_text.h"

namespace celunova {
namespace {

// The program may round each phone to its own frames, a sample or two each way.
constexpr int64_t kSlackPerPhone = 2;
constexpr int kStopMs = 200;
constexpr int kDrainCapMs = 500;
// A first utterance that proves the program has loaded its voice and speaks.
constexpr const char* kProbe = "_ 20\n#\n";
constexpr double kProbeMs = 20;

int64_t elapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               since)
      .count();
}

}  // namespace

MbrolaProcess::MbrolaProcess(std::string program, MbrolaTiming timing, int sampleRate)
    : program_(std::move(program)), timing_(timing), rate_(sampleRate) {}

bool MbrolaProcess::fail(MbrolaError error, std::string text) {
  error_ = error;
  errorText_ = std::move(text);
  return false;
}

bool MbrolaProcess::failProcess(const std::string& what) {
  const std::string why = child_.ended().empty() ? what : child_.ended();
  child_.stop(0);
  return fail(MbrolaError::kProcess, why);
}

bool MbrolaProcess::open(const std::string& voicePath) {
  close();
  if (::access(voicePath.c_str(), R_OK) != 0) {
    return fail(MbrolaError::kDatabase, "cannot read the voice database " + voicePath);
  }
  voicePath_ = voicePath;
  if (!start()) return false;
  error_ = MbrolaError::kNone;
  errorText_.clear();
  return true;
}

// Starts the program and waits for its first, silent utterance.
bool MbrolaProcess::start() {
  std::vector<std::string> arguments;
  if (noError_) arguments.push_back("-e");
  for (const char* a : {voicePath_.c_str(), "-", "-.raw"})
    arguments.emplace_back(a);
  std::string error;
  if (!child_.start(program_, arguments, error)) return fail(MbrolaError::kProcess, error);
  startedWithNoError_ = noError_ != 0;
  child_.send(kProbe);
  due_ = std::llround(kProbeMs * rate_ / 1000);
  dueSlack_ = kSlackPerPhone;
  arrived_ = 0;
  if (!waitForSamples(timing_.startMs)) return false;
  samples_.clear();
  head_ = 0;
  return true;
}

void MbrolaProcess::close() {
  child_.stop(kStopMs);
  samples_.clear();
  head_ = 0;
  unflushedMs_ = 0;
  unflushedPhones_ = 0;
  due_ = dueSlack_ = arrived_ = 0;
}

void MbrolaProcess::setNoError(int value) {
  noError_ = value;
}

bool MbrolaProcess::write(std::string_view text) {
  if (!child_.running()) return fail(MbrolaError::kNotOpen, "mbrola is not running");
  // The no-error setting is a start option of the program: a change takes
  // effect between utterances.
  if ((noError_ != 0) != startedWithNoError_ && unflushedPhones_ == 0 && !owed()) {
    child_.stop(kStopMs);
    if (!start()) return false;
  }
  // Lines are checked here, so that a line the program would choke on never
  // reaches it, and counted, so that the utterance's length is known.
  std::vector<WrittenLine> lines;
  MbrolaError error = MbrolaError::kNone;
  std::string why;
  if (!readPhoneText(text, lines, error, why)) return fail(error, why);
  for (const WrittenLine& l : lines) {
    if (l.line.kind == PhoneLineKind::kFlush) {
      flush();
      continue;
    }
    child_.send(std::string(l.text) + "\n");
    unflushedMs_ += l.line.phone.ms;
    ++unflushedPhones_;
  }
  collect();
  return child_.running() || failProcess("mbrola ended");
}

bool MbrolaProcess::flush() {
  if (!child_.running()) return fail(MbrolaError::kNotOpen, "mbrola is not running");
  child_.send("#\n");
  due_ += std::llround(unflushedMs_ * rate_ / 1000);
  dueSlack_ += kSlackPerPhone * unflushedPhones_;
  unflushedMs_ = 0;
  unflushedPhones_ = 0;
  collect();
  return true;
}

// Moves what the program has written into the sample queue.
void MbrolaProcess::collect() {
  std::vector<uint8_t>& bytes = child_.output();
  const size_t whole = bytes.size() / 2 * 2;
  for (size_t i = 0; i < whole; i += 2)
    samples_.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(whole));
  arrived_ += static_cast<int64_t>(whole / 2);
}

bool MbrolaProcess::owed() const {
  return arrived_ < due_;
}

// Waits until the flushed utterances have come whole, or nearly whole and
// then quiet for a moment. False (and the program stopped) when it ends or
// stays silent too long.
bool MbrolaProcess::waitForSamples(int ms) {
  auto quietSince = std::chrono::steady_clock::now();
  while (owed()) {
    const int64_t before = arrived_;
    if (!child_.pump(std::min(ms, timing_.settleMs))) return failProcess("mbrola ended");
    collect();
    if (arrived_ > before) {
      quietSince = std::chrono::steady_clock::now();
      if (head_ < samples_.size()) return true;
      continue;
    }
    const int64_t quiet = elapsedMs(quietSince);
    if (arrived_ >= due_ - dueSlack_ && quiet >= timing_.settleMs) {
      due_ = arrived_;  // the program rounded the utterance a little short
      return true;
    }
    if (quiet >= ms) {
      return failProcess("mbrola gave no sound for " + std::to_string(ms) + " ms (" +
                         std::to_string(arrived_) + " of " + std::to_string(due_) + " samples)");
    }
  }
  return true;
}

long MbrolaProcess::read(std::span<int16_t> out) {
  if (!child_.running()) {
    fail(MbrolaError::kNotOpen, "mbrola is not running");
    return -1;
  }
  if (!child_.pump(0)) {
    failProcess("mbrola ended");
    return -1;
  }
  collect();
  if (head_ == samples_.size() && owed() && !waitForSamples(timing_.silentMs)) return -1;
  const size_t n = std::min(out.size(), samples_.size() - head_);
  std::copy_n(samples_.begin() + static_cast<long>(head_), n, out.begin());
  head_ += n;
  if (head_ == samples_.size()) {
    samples_.clear();
    head_ = 0;
  }
  return static_cast<long>(n);
}

// The program drops the phones it has not spoken up to the next "#"; what it
// had already made may still be on its way, and is drained here.
void MbrolaProcess::reset() {
  error_ = MbrolaError::kNone;
  errorText_.clear();
  const bool busy = child_.inputPending() || unflushedPhones_ > 0 || owed();
  if (child_.running() && busy) {
    child_.dropInput();
    child_.signal(SIGUSR1);
    child_.send("#\n");
    drain();
  }
  samples_.clear();
  head_ = 0;
  unflushedMs_ = 0;
  unflushedPhones_ = 0;
  due_ = dueSlack_ = arrived_ = 0;
}

void MbrolaProcess::drain() {
  const auto since = std::chrono::steady_clock::now();
  auto quietSince = since;
  while (elapsedMs(since) < kDrainCapMs) {
    if (!child_.pump(timing_.settleMs)) return;
    if (!child_.output().empty()) quietSince = std::chrono::steady_clock::now();
    child_.output().clear();
    if (elapsedMs(quietSince) >= timing_.settleMs && !child_.inputPending()) return;
  }
}

}  // namespace celunova
