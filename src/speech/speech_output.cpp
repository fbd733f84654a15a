// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in output's walk over a text: dates, times, zeros and digit runs
// as recorded words, letter runs to the letter voice, everything else as
// letter sounds with the pauses of the punctuation.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/transcript.h"
#include "speech/date_time_words.h"
#include "speech/number_words.h"
#include "speech/speech.h"
#include "speech/text_case.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

// Longer runs are spelled: twelve digits reach 999 999 999 999, and
// thirteen are a bar code rather than an amount.
constexpr size_t kLongestInWords = 12;
// The suite's own limit, kept for those who prefer digits beyond it.
constexpr size_t kLongestInWordsByDigits = 6;

bool isLetterOrBlank(char c) {
  return c == ' ' || isWordLetter(c);
}

template <typename Pred>
size_t runLength(std::string_view text, Pred pred) {
  const auto end = std::find_if_not(text.begin(), text.end(), pred);
  return static_cast<size_t>(end - text.begin());
}

}  // namespace

void Speech::speakText(std::string_view text) {
  std::string filtered(text);
  if (filtered.size() > 1) {
    for (char& c : filtered) {
      if (unspoken_.find(c) != std::string::npos) c = ' ';
    }
  }
  transcript_.line("speak", filtered);
  if (voiceActive_) {
    waitWhileSpeaking();
    if (console_.keyPressed()) return;
    const std::string text = datesInWords_ ? datesAndTimesInWords(filtered) : filtered;
    transcript_.line("voice", text);
    if (synth_.synthSpeak(text)) {
      speechPending_ = true;
      return;
    }
    // The voice gave up on this text: the built-in output says why and then says the text.
    voiceActive_ = false;
    reportVoiceTrouble();
  }
  speakBuiltIn(std::move(filtered));
}

void Speech::speakBuiltIn(std::string text) {
  text += ' ';
  stopRequested_ = false;
  int repeat = 0;
  char last = ' ';
  std::string_view rest = text;
  while (!stopRequested_ && !rest.empty()) {
    if (console_.keyPressed()) {
      stopSpeech();
      return;
    }
    const size_t at = text.size() - rest.size();
    if (const auto date = datesInWords_ ? dateOrTimeAt(text, at) : std::nullopt) {
      speakNumberWords(date->words, 0);
      rest.remove_prefix(date->length);
    } else if (rest.front() == '0') {
      playRecorded("_zero");
      rest.remove_prefix(1);
    } else if (isDigit(rest.front())) {
      const std::string_view run =
          rest.substr(0, runLength(rest, [](char c) { return isDigit(c) || c == '-'; }));
      rest.remove_prefix(run.size());
      speakDigits(run);
    } else if (isLetterOrBlank(rest.front())) {
      const std::string_view run = rest.substr(0, runLength(rest, isLetterOrBlank));
      rest.remove_prefix(run.size());
      if (upperSimple(run) == "WWW") {
        spellText(run);
      } else if (run.find_first_not_of(' ') != std::string_view::npos) {
        letters_.speakLetters(run.substr(0, 999));
      }
      if (rest.size() >= 2 && rest[0] == '-' && isWordLetter(rest[1])) rest.remove_prefix(1);
    } else {
      speakOther(rest, repeat, last);
      rest.remove_prefix(1);
    }
  }
}

// A run of digits and "-" that begins with 1..9.
void Speech::speakDigits(std::string_view run) {
  const size_t longest = numbersInWords_ ? kLongestInWords : kLongestInWordsByDigits;
  if (run.find('-') != std::string_view::npos || run.size() > longest) {
    spellText(run);
  } else {
    speakNumberWords(numberToWords(std::stoll(std::string(run))), 0);
  }
}

// One character that is neither a digit nor a letter, at the start of `rest`.
void Speech::speakOther(std::string_view rest, int& repeat, char& last) {
  char c = rest.front();
  if (c == last) {
    if (++repeat > 3) {
      playBeep();
      c = ' ';
    }
  } else {
    repeat = 0;
    last = c;
  }
  const char next = rest.size() > 1 ? rest[1] : ' ';
  if (rest.front() == '-') {
    const char d = rest.size() < 3 ? ' ' : rest[1];
    if (d == ' ' || d == '-') {
      punctuation('-', next);
    } else if (isDigit(d)) {
      playRecorded("_MENOS");
    } else {
      speakChar('-');
    }
  } else if (rest.starts_with("://")) {
    spellText(std::string(1, c));
  } else if (c == '(' || c == ')' || c == ',' || c == '.' || c == ':' || c == ';') {
    punctuation(c, next);
  } else if (c == '\t') {
    playRecorded("_FON9");
  } else if (c != ' ' && c != '\r' && c != '\n' && !console_.keyPressed()) {
    speakChar(static_cast<uint8_t>(c));
  }
}

void Speech::punctuation(char mark, char next) {
  if (console_.keyPressed()) return;
  waitWhileSpeaking();
  speakChar(static_cast<uint8_t>(mark));
  int pause = 0;
  if (mark == '(' || mark == ')' || mark == ':' || mark == ';') pause = colonPause_;
  if ((mark == ',' || mark == '-') && next == ' ') pause = commaPause_;
  if (mark == '.' && next == ' ') pause = periodPause_;
  if (pause > 0) pauseFor(pause);
}

void Speech::speakChar(uint8_t c) {
  waitSpeechEnd();
  if ((c >= 1 && c <= 11) || (c >= 13 && c <= 31)) return;
  if (player_.playWaveFile(lettersFolder_ + "_" + std::to_string(c) + ".wav") == -1) {
    player_.playWaveFile(lettersFolder_ + "_unknown.wav");
  }
}

void Speech::spellText(std::string_view text) {
  for (const char c : text) {
    if (console_.keyPressed()) return;
    if (c == '\t') {
      playRecorded("_FON9");
    } else {
      speakChar(static_cast<uint8_t>(c));
    }
  }
}

}  // namespace celunova
