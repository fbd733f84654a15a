// SPDX-License-Identifier: GPL-3.0-or-later
// The Portuguese text-to-speech engine up to MBROLA: it owns the five
// language files' tables and turns a cp1252 text into MBROLA phone text
// (normalisation -> prosody tokens and patterns -> letter-to-sound ->
// timing and pitch). One object per engine; the last phone is remembered
// from one utterance to the next. Not thread-safe; nothing is shared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tts/abbreviations.h"
#include "tts/diphone_list.h"
#include "tts/letter_rules.h"
#include "tts/load_status.h"
#include "tts/phone_timer.h"
#include "tts/phone_transcriber.h"
#include "tts/prosody_tables.h"
#include "tts/text_normalizer.h"
#include "tts/word_exceptions.h"

namespace celunova::tts {

struct LanguageFiles {
  std::string rules;          // portug.nrl
  std::string exceptions;     // portug.exc
  std::string abbreviations;  // portug.abr
  std::string prosody;        // portug.pro
  std::string diphones;       // portug.dfn
  // FOLDER/BASE.nrl, .exc, .abr, .pro, .dfn
  static LanguageFiles named(const std::string& folder, const std::string& base = "portug");
};

class TtsFrontEnd {
 public:
  TtsFrontEnd();
  TtsFrontEnd(const TtsFrontEnd&) = delete;
  TtsFrontEnd& operator=(const TtsFrontEnd&) = delete;

  // Loads the rules, then the exceptions, the abbreviations, the prosody and
  // the diphone list, stopping at the first failure.
  LoadStatus load(const LanguageFiles& files);

  // The MBROLA lines of one utterance (ending with the pause "_").
  std::vector<std::string> phoneText(std::string_view text, SpeechFactors factors);

  // The stages, for the tools and the tests.
  const TextNormalizer& normalizer() const { return normalizer_; }
  const ProsodyTables& prosody() const { return prosody_; }
  const LetterRules& rules() const { return rules_; }
  const WordExceptions& exceptions() const { return exceptions_; }
  const PhoneTranscriber& transcriber() const { return transcriber_; }
  PhoneTimer& timer() { return timer_; }

 private:
  Abbreviations abbreviations_;
  LetterRules rules_;
  WordExceptions exceptions_;
  ProsodyTables prosody_;
  DiphoneList diphones_;
  TextNormalizer normalizer_;
  PhoneTranscriber transcriber_;
  PhoneTimer timer_;
};

}  // namespace celunova::tts
