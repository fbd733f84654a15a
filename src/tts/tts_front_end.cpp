// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/tts_front_end.h"

#include "tts/prosody_tokens.h"

namespace celunova::tts {

// Builds the paths of the five language files, loads them into the engine's tables and runs a text
// through the stages that read those tables. Loading must succeed before a text is spoken, since
// the stages are bound to the tables at construction and see whatever these hold at the time of
// the call.
LanguageFiles LanguageFiles::named(const std::string& folder, const std::string& base) {
  // "data" and "data/" both give "data/portug"; an empty folder gets no slash, so the path stays
  // relative instead of starting at the root.
  const std::string stem = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + base;
  return {stem + ".nrl", stem + ".exc", stem + ".abr", stem + ".pro", stem + ".dfn"};
}

// The tables are declared before the stages in the class, so they exist when the stages are bound
// to them; keep that order.
TtsFrontEnd::TtsFrontEnd()
    : normalizer_(abbreviations_), transcriber_(rules_, exceptions_), timer_(prosody_, diphones_) {}

LoadStatus TtsFrontEnd::load(const LanguageFiles& files) {
  rules_.freeRules();
  diphones_.freeDiphoneList();
  LoadStatus status = rules_.loadRules(files.rules);
  if (status.ok) status = exceptions_.loadExceptions(files.exceptions);
  if (status.ok) status = abbreviations_.loadAbbreviations(files.abbreviations);
  if (status.ok) status = prosody_.loadProsody(files.prosody);
  // Returning here keeps the notices gathered by the step that failed.
  if (!status.ok) return status;
  // The prosody file's notices about lines it went past stay with the result.
  std::vector<std::string> notices = std::move(status.notices);
  status = diphones_.loadDiphoneList(files.diphones);
  status.notices = std::move(notices);
  return status;
}

std::vector<std::string> TtsFrontEnd::phoneText(std::string_view text, SpeechFactors factors) {
  const std::string normalized = normalizer_.normalizeText(text);
  const std::vector<std::string> items =
      assignPitchPatterns(tokenizeForProsody(normalized, prosody_), prosody_);
  return timer_.timePhones(transcriber_.tokensToPhones(items), factors);
}

}  // namespace celunova::tts
