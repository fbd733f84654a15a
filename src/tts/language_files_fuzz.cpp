// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the loaders of the five language files: the first byte picks the
// file, the rest is its text. Whatever the bytes, loading must not crash,
// and what was loaded must then be usable on a short utterance.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tts/abbreviations.h"
#include "tts/diphone_list.h"
#include "tts/language_file.h"
#include "tts/letter_rules.h"
#include "tts/phone_timer.h"
#include "tts/phone_transcriber.h"
#include "tts/prosody_tables.h"
#include "tts/prosody_tokens.h"
#include "tts/text_normalizer.h"
#include "tts/word_exceptions.h"

namespace {

using namespace celunova::tts;

constexpr std::string_view kSample = "Sr. Silva, o arquivo de 2024 foi salvo? Sim... \xC9 isso!";

void useRules(const std::vector<std::string>& lines) {
  LetterRules rules;
  WordExceptions exceptions;
  if (!rules.parse(lines, "fuzz.nrl").ok) return;
  const PhoneTranscriber transcriber(rules, exceptions);
  const auto phones = transcriber.tokensToPhones({"555|", "246|CASA", "555|AZUL", "555|,"});
  if (phones.size() > 4 * 64) std::abort();  // at most 11 phones a rule letter
}

void useProsody(const std::vector<std::string>& lines) {
  ProsodyTables prosody;
  if (!prosody.parse(lines, "fuzz.pro").ok) return;
  DiphoneList diphones;
  diphones.parse({"a-b", "_-_"});
  const auto items = assignPitchPatterns(tokenizeForProsody(kSample, prosody), prosody);
  PhoneTimer timer(prosody, diphones);
  timer.timePhones({";" + items[1], ">a", "b", "", "__"}, SpeechFactors::fromSettings(3, 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const LanguageText text = splitLanguageText(bytes);
  if (text.status != FileRead::kOk) return 0;
  switch (data[0] % 5) {
    case 0:
      useRules(text.lines);
      break;
    case 1: {
      WordExceptions exceptions;
      exceptions.parse(text.lines);
      if (exceptions.size() > WordExceptions::kCapacity) std::abort();
      exceptions.applyExceptions("CASAS");
      break;
    }
    case 2: {
      Abbreviations abbreviations;
      abbreviations.parse(text.lines);
      if (abbreviations.size() > Abbreviations::kCapacity) std::abort();
      TextNormalizer(abbreviations).normalizeText(kSample);
      break;
    }
    case 3:
      useProsody(text.lines);
      break;
    default: {
      DiphoneList diphones;
      diphones.parse(text.lines);
      diphones.has("a", "b");
      break;
    }
  }
  return 0;
}
