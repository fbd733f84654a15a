// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/phone_timer.h"

#include <charconv>
#include <cmath>

namespace celunova::tts {
namespace {

// Turns phone lines into timed and pitched MBROLA lines. timePhones walks the lines once: an empty
// line ends a word, a pattern comment starts one and brings its three pitch digits, and timePhone
// rewrites a phone in place. bridge then looks up the pair previousPhone_ and currentPhone_ and
// may put an extra line in front, so currentPhone_ has to be set before it runs and previousPhone_
// moved on after it.
constexpr int kNormal = 100;
constexpr int kStressed = 145;
constexpr char kStressMark = '>';
constexpr char kStretchEnd = '\xA8';  // ¨
constexpr const char* kBridgeGlide = "y 50";
constexpr const char* kBridgePause = "_ 50";
// The factors are decimals (0.6 for speed 3); a product that lands a hair
// below a whole number in binary still counts as that number.
constexpr double kRoundingSlack = 1e-9;

enum class PitchState { kFirst, kBeforeStress, kStressed, kAfterStress };

// Without the slack, a product meant to be 60 but stored just under it would come out as 59.
int truncated(double value) {
  return static_cast<int>(std::trunc(value + kRoundingSlack));
}

bool isPatternComment(const std::string& line) {
  return line.size() >= 5 && line[0] == ';' && line[4] == '|';
}

// "_" gives 100, "_ 120" gives 120, and "_," is looked up in the tables. If no number follows the
// blank, from_chars leaves ms at 100.
int pauseDuration(const std::string& line, const ProsodyTables& prosody) {
  if (line == "_") return kNormal;
  if (line[1] != ' ') return prosody.duration(line);
  int ms = kNormal;
  const char* begin = line.data() + 2;
  std::from_chars(begin, line.data() + line.size(), ms);
  return ms;
}

}  // namespace

struct PhoneTimer::WordState {
  int factor = kNormal;
  std::string pattern = "555";
  PitchState pitch = PitchState::kFirst;
  size_t length = 0;
};

SpeechFactors SpeechFactors::fromSettings(int speed, int pitch) {
  return {0.8 - speed / 15.0, (pitch + 11) / 11.0};
}

void PhoneTimer::timePhone(std::string& line, bool last, SpeechFactors factors, WordState& word) {
  if (line[0] == kStressMark) {
    word.factor = kStressed;
    line.erase(0, 1);
    // Directly after the stress mark this mark is dropped without ending the stretch: in ">¨a",
    // "s" the s still gets 145 percent.
    if (!line.empty() && line[0] == kStretchEnd) line.erase(0, 1);
    word.pitch = PitchState::kStressed;
  } else if (line[0] == kStretchEnd) {
    line.erase(0, 1);
    word.factor = kNormal;
  }
  if (line.empty()) return;
  int d = 0;
  if (line[0] == '_') {
    d = pauseDuration(line, prosody_);
    line = "_";
  } else {
    d = prosody_.duration(line);
    if (word.pitch == PitchState::kFirst || word.pitch == PitchState::kBeforeStress) {
      // length counts the leading semicolon, so more than 13 means 13 letters or more: a 60 ms
      // phone becomes 48.
      if (word.length > 13) {
        d = d * 80 / 100;
      } else if (word.length > 9) {
        d = d * 90 / 100;
      }
    }
  }
  currentPhone_ = line;
  // A stressed phone of 80 ms gives 80 * 145 / 100 = 116. Speeds above 12 make the duration factor
  // negative, and max holds the result at 0.
  const int ms =
      std::max(0, truncated(static_cast<double>(d) * word.factor * factors.duration) / 100);
  line += ' ';
  line += std::to_string(ms);
  char digit = 0;
  const char* position = "50";
  switch (word.pitch) {
    case PitchState::kFirst:
      digit = word.pattern[0];
      word.pitch = PitchState::kBeforeStress;
      break;
    case PitchState::kStressed:
      digit = word.pattern[1];
      position = "80";
      word.pitch = PitchState::kAfterStress;
      break;
    case PitchState::kAfterStress:
      // Reached only after a stressed phone. In a word without stress the state stays at
      // kBeforeStress, and its last phone gets no pitch point.
      if (last) digit = word.pattern[2];
      break;
    case PitchState::kBeforeStress:
      break;
  }
  const int percent = digit ? prosody_.tabHertz(digit) : 0;
  if (percent == 0) return;
  const int hertz = truncated(percent * factors.pitch * prosody_.hertz()) / 100;
  line += ' ';
  line += position;
  line += ' ';
  line += std::to_string(hertz);
}

void PhoneTimer::bridge(std::vector<std::string>& out) const {
  if (currentPhone_.empty() || diphones_.has(previousPhone_, currentPhone_)) return;
  if (previousPhone_ == "r2" && diphones_.has("r2", "_")) {
    out.emplace_back(kBridgePause);
  } else {
    out.emplace_back(diphones_.has(previousPhone_, "y") ? kBridgeGlide : kBridgePause);
  }
}

std::vector<std::string> PhoneTimer::timePhones(std::vector<std::string> lines,
                                                SpeechFactors factors) {
  std::vector<std::string> out;
  out.reserve(lines.size() + lines.size() / 4);
  // currentPhone_ is not reset: a comment line at the start copies whatever the previous call left
  // there into previousPhone_.
  previousPhone_ = "_";
  WordState word;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size() || lines[i + 1].empty();
    std::string line = std::move(lines[i]);
    if (line.empty()) {
      word.factor = kNormal;
      currentPhone_.clear();
    } else if (isPatternComment(line)) {
      word.pattern = line.substr(1, 3);
      line.erase(1, 4);
      // Taken once the digits and the bar are gone: ";572|casa" has become ";casa", so the length
      // is 5.
      word.length = line.size();
      word.pitch = PitchState::kFirst;
    } else if (line[0] != ';') {
      timePhone(line, last, factors, word);
      if (line.empty()) continue;
    }
    bridge(out);
    if (!line.empty()) previousPhone_ = currentPhone_;
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace celunova::tts
