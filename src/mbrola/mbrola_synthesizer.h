// SPDX-License-Identifier: GPL-3.0-or-later
// The port to an MBROLA synthesizer, shaped after the MBROLA library's entry
// points as the text-to-speech engine drives them: open a voice, write phone
// lines one by one, flush, read 16-bit mono samples at the voice's rate until
// none are ready, reset between utterances, close. Two implementations: our
// own PSOLA synthesizer (mbrola/psola_synthesizer.h) and a user's `mbrola`
// program behind pipes (platform/mbrola_process.h). Single-threaded; every
// call returns promptly (a process that stops answering is an error, never a
// hang). A failed call leaves an error code and text for lastError().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace celunova {

enum class MbrolaError {
  kNone,
  kNotOpen,         // no voice: open() failed or was not called, or close() ran
  kDatabase,        // the voice database is missing, unreadable or corrupt
  kLineTooLong,     // a phone line of 1024 bytes or more
  kBadLine,         // a phone line that does not follow the phone format
  kUnknownPhone,    // a phone the voice does not have
  kMissingDiphone,  // two phones the voice cannot join
  kBufferFull,      // too much phone text waiting to be read as samples
  kProcess,         // the synthesizer program failed, died or stopped answering
};

class MbrolaSynthesizer {
 public:
  virtual ~MbrolaSynthesizer() = default;

  // init_MBR: loads the voice database at `voicePath`.
  virtual bool open(const std::string& voicePath) = 0;
  // close_MBR: releases the voice; open() may be called again.
  virtual void close() = 0;

  // write_MBR: one line of phone text (a trailing CR LF or LF is allowed;
  // several lines may be passed at once). A write with a line that is not
  // phone text is refused entire; one with a phone the voice cannot speak
  // stops there.
  virtual bool write(std::string_view text) = 0;
  // flush_MBR: the utterance written so far ends; its samples become
  // readable to the last one. The next line starts a new utterance.
  virtual bool flush() = 0;
  // read_MBR: samples placed in `out` (possibly fewer than it holds, so the
  // caller can play while later ones are made); 0 when none are ready now;
  // -1 on failure.
  virtual long read(std::span<int16_t> out) = 0;
  // reset_MBR: drops every phone and sample not yet read.
  virtual void reset() = 0;

  // setNoError_MBR / getNoError_MBR: non-zero makes unknown phones and
  // missing diphones no error: an unknown phone sounds as silence of its
  // duration, two phones without a diphone meet through silence.
  virtual void setNoError(int value) = 0;
  virtual int noError() const = 0;

  // getFreq_MBR: the voice's sample rate (0 before open()).
  virtual int sampleRate() const = 0;

  // lastError_MBR / lastErrorStr_MBR: the last failure, for developers
  // (English); reset() and a successful open() clear it.
  virtual MbrolaError lastError() const = 0;
  virtual std::string lastErrorText() const = 0;
};

}  // namespace celunova
