// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the `mbrola` program in tests, speaking its pipe protocol:
//   fake_mbrola [-e] VOICE - -.raw
// reads phone lines on standard input and writes, for each phone, its
// duration of 16-bit 16000 Hz samples (a tone at its last pitch, silence for
// "_") to standard output; "#" flushes, the end of input flushes and ends,
// SIGUSR1 drops every phone up to the next "#" (what was made before it still
// comes out, at that "#").
// Without -e a phone named "q" is a fatal error, as an unknown phone is.
// VOICE is a text file: its first line "fake mbrola voice", then optional
// lines that make it misbehave: "die after N" (phones), "hang after N",
// "short N" (samples fewer in each utterance longer than that), "slow MS"
// (before each flush).
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "mbrola/phone_line.h"

namespace {

volatile sig_atomic_t resetAsked = 0;

void onReset(int) {
  resetAsked = 1;
}

struct Faults {
  long dieAfter = -1;
  long hangAfter = -1;
  long shortBy = 0;
  int slowMs = 0;
};

bool readVoice(const char* path, Faults& faults) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line != "fake mbrola voice") return false;
  while (std::getline(in, line)) {
    long n = 0;
    if (std::sscanf(line.c_str(), "die after %ld", &n) == 1) faults.dieAfter = n;
    if (std::sscanf(line.c_str(), "hang after %ld", &n) == 1) faults.hangAfter = n;
    if (std::sscanf(line.c_str(), "short %ld", &n) == 1) faults.shortBy = n;
    if (std::sscanf(line.c_str(), "slow %ld", &n) == 1) faults.slowMs = static_cast<int>(n);
  }
  return true;
}

// Writes samples as it makes them, as mbrola does (its output is buffered by
// stdio and flushed at "#"); the last `shortBy` samples of an utterance are
// held back, and left out at its end when the voice says "short".
class Speaker {
 public:
  explicit Speaker(long shortBy) : shortBy_(static_cast<size_t>(shortBy)) {}
  void phone(const celunova::Phone& p) {
    totalMs_ += p.ms;
    const long end = std::lround(totalMs_ * 16);
    const double hertz = p.points.empty() ? 200 : p.points.back().hertz;
    for (; made_ < end; ++made_) {
      const double v = p.name == "_" ? 0 : 8000 * std::sin(2 * M_PI * hertz * made_ / 16000);
      held_.push_back(static_cast<int16_t>(v));
    }
    if (held_.size() > shortBy_) {
      const size_t out = held_.size() - shortBy_;
      std::fwrite(held_.data(), sizeof(int16_t), out, stdout);
      held_.erase(held_.begin(), held_.begin() + static_cast<long>(out));
    }
  }
  // The end of an utterance: what is held back is dropped if it is to come
  // short and is longer than that.
  void flush(bool whole) {
    if (whole || made_ <= static_cast<long>(shortBy_))
      std::fwrite(held_.data(), sizeof(int16_t), held_.size(), stdout);
    std::fflush(stdout);
    held_.clear();
    totalMs_ = 0;
    made_ = 0;
  }

 private:
  size_t shortBy_;
  std::vector<int16_t> held_;
  double totalMs_ = 0;
  long made_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool noError = argc > 1 && std::strcmp(argv[1], "-e") == 0;
  const int first = noError ? 2 : 1;
  if (argc - first != 3 || std::strcmp(argv[first + 1], "-") != 0 ||
      std::strcmp(argv[first + 2], "-.raw") != 0) {
    std::fprintf(stderr, "usage: fake_mbrola [-e] VOICE - -.raw\n");
    return 2;
  }
  Faults faults;
  if (!readVoice(argv[first], faults)) {
    std::fprintf(stderr, "Fatal error: %s is not a database\n", argv[first]);
    return 1;
  }
  ::signal(SIGUSR1, onReset);
  Speaker speaker(faults.shortBy);
  bool skipping = false;
  long phones = 0;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin)) {
    if (resetAsked) {
      resetAsked = 0;
      std::fprintf(stderr, "Got a reset signal !\n");
      skipping = true;
    }
    const celunova::PhoneLine line = celunova::readPhoneLine(buffer);
    if (line.kind == celunova::PhoneLineKind::kFlush) {
      if (faults.slowMs) ::usleep(static_cast<useconds_t>(faults.slowMs) * 1000);
      if (skipping) std::fprintf(stderr, "Input Flush Signal\n");
      speaker.flush(!skipping && faults.shortBy == 0);
      skipping = false;
      continue;
    }
    if (line.kind != celunova::PhoneLineKind::kPhone || skipping) continue;
    if (++phones == faults.dieAfter) {
      std::fprintf(stderr, "Fatal error: the voice gave up after %ld phones\n", phones);
      return 3;
    }
    if (phones == faults.hangAfter) {
      while (true)
        ::pause();
    }
    if (line.phone.name == "q" && !noError) {
      std::fprintf(stderr, "Fatal error in line: unknown phone q\n");
      return 1;
    }
    speaker.phone(line.phone);
  }
  speaker.flush(true);
  return 0;
}
