// SPDX-License-Identifier: GPL-3.0-or-later
// What the speech layer needs from the voice that speaks runs of letters (the
// diphone synthesizer): open it, set its timing, and speak a run. The run is
// turned into phonetics and played through the sound player by the voice
// itself; it reports its own transcript lines.
#pragma once

#include <string>
#include <string_view>

namespace celunova {

class LetterRunVoice {
 public:
  virtual ~LetterRunVoice() = default;
  // 0 when ready; 1 database or folders missing, 2 rules or exceptions missing.
  virtual int open() = 0;
  virtual void close() = 0;
  virtual void setTiming(int cut, int minimum, int wordPause) = 0;
  virtual std::string databaseName() const = 0;
  // After a failed open: the folder or file that could not be read, if known.
  virtual std::string unreadable() const = 0;
  // Phonetics of at most 999 characters of `letters`, spoken and waited for.
  virtual void speakLetters(std::string_view letters) = 0;
};

}  // namespace celunova
