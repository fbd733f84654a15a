// SPDX-License-Identifier: GPL-3.0-or-later
// The system voice (speech-dispatcher, espeak-ng or the Iriel engine): when
// one is configured and opens, whole texts go to it instead of the built-in
// output. The speech layer only hands texts over, polls and stops it.
#pragma once

#include <string_view>

namespace celunova {

class SystemVoice {
 public:
  virtual ~SystemVoice() = default;
  // False when no voice of that family can be opened.
  virtual bool synthOpen(int voice, int rate, int pitch, int family) = 0;
  virtual void synthClose() = 0;
  virtual void synthSpeak(std::string_view cp1252) = 0;
  virtual bool synthIsSpeaking() = 0;
  virtual void synthStop() = 0;
};

}  // namespace celunova
