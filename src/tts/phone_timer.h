// SPDX-License-Identifier: GPL-3.0-or-later
// After letter-to-sound: every phone line gets its duration in milliseconds
// (lengthened when stressed, shortened in long words, scaled by the speaking
// rate) and the first, the stressed and the last phone of a word a pitch
// point from the word's pattern; where the voice lacks the diphone between
// two phones a 50 ms bridge ("y" or a pause) is put in. The output is MBROLA
// phone text, one line each. The timer remembers the last phone across
// utterances, as the voice does; the tables are borrowed.
#pragma once

#include <string>
#include <vector>

#include "tts/diphone_list.h"
#include "tts/prosody_tables.h"

namespace celunova::tts {

// Set by the engine from its speed and pitch settings; 1.0 until set.
struct SpeechFactors {
  double duration = 1.0;  // 0.8 - speed / 15
  double pitch = 1.0;     // (pitch + 11) / 11
  static SpeechFactors fromSettings(int speed, int pitch);
};

class PhoneTimer {
 public:
  PhoneTimer(const ProsodyTables& prosody, const DiphoneList& diphones)
      : prosody_(prosody), diphones_(diphones) {}

  // The lines of letter-to-sound are taken over, their text reused.
  std::vector<std::string> timePhones(std::vector<std::string> lines, SpeechFactors factors);

 private:
  struct WordState;
  void timePhone(std::string& line, bool last, SpeechFactors factors, WordState& word);
  void bridge(std::vector<std::string>& out) const;

  const ProsodyTables& prosody_;
  const DiphoneList& diphones_;
  std::string previousPhone_ = "_";
  std::string currentPhone_;
};

}  // namespace celunova::tts
