// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbrola/psola_synthesizer.h"

#include <algorithm>
#include <vector>

#include "mbrola/phone_text.h"

namespace celunova {
namespace {

// Phone text waiting to be read is held to ten minutes of speech.
constexpr int64_t kMaxUnreadSeconds = 600;

}  // namespace

// Returns false so that a caller can record the error and refuse in one statement. The error then
// stays until the next failure or reset(); a later success does not clear it.
bool PsolaSynthesizer::fail(MbrolaError error, std::string text) {
  error_ = error;
  errorText_ = std::move(text);
  return false;
}

bool PsolaSynthesizer::open(const std::string& voicePath) {
  // The old voice and its queued speech go first, so they are lost even when the new voice cannot
  // be opened.
  close();
  std::string error;
  if (!voice_.open(voicePath, error)) return fail(MbrolaError::kDatabase, error);
  reset();
  return true;
}

bool PsolaSynthesizer::openVoice(VoiceData voice) {
  close();
  std::string error;
  if (!voice_.assign(std::move(voice), error)) return fail(MbrolaError::kDatabase, error);
  reset();
  return true;
}

void PsolaSynthesizer::close() {
  // Utterances hold pointers to units of voice_, so they must go before the voice is cleared.
  utterances_.clear();
  voice_.clear();
}

int PsolaSynthesizer::sampleRate() const {
  return voice_.loaded() ? static_cast<int>(voice_.sampleRate()) : 0;
}

// The voice and the no-error setting survive; only queued speech and the last error go.
void PsolaSynthesizer::reset() {
  utterances_.clear();
  error_ = MbrolaError::kNone;
  errorText_.clear();
}

bool PsolaSynthesizer::write(std::string_view text) {
  if (!voice_.loaded()) return fail(MbrolaError::kNotOpen, "no voice open");
  std::vector<WrittenLine> lines;
  MbrolaError error = MbrolaError::kNone;
  std::string why;
  // The whole text is parsed before any line takes effect, so one malformed line refuses the
  // entire write.
  if (!readPhoneText(text, lines, error, why)) return fail(error, why);
  for (const WrittenLine& l : lines) {
    // A phone refused here, unlike a malformed line, leaves the lines before it in place: of "m
    // 100" and "s 100" with no m-s unit, m stays queued.
    const bool done = l.line.kind == PhoneLineKind::kFlush ? flush() : addPhone(l.line.phone);
    if (!done) return false;
  }
  return true;
}

Utterance& PsolaSynthesizer::openUtterance() {
  // A finished utterance takes no more phones, so the first phone after a flush starts a new one.
  if (utterances_.empty() || utterances_.back().finished()) utterances_.emplace_back(voice_);
  return utterances_.back();
}

bool PsolaSynthesizer::addPhone(const Phone& phone) {
  const auto known = voice_.phone(phone.name);
  if (!known && !noError_)
    return fail(MbrolaError::kUnknownPhone, "unknown phone '" + phone.name + "'");
  // Counted in samples and checked before the phone is added: at 16000 Hz the limit is 9600000
  // samples, over all queued utterances together.
  if (unread() + static_cast<int64_t>(phone.ms * voice_.sampleRate() / 1000) >
      kMaxUnreadSeconds * voice_.sampleRate()) {
    return fail(MbrolaError::kBufferFull, "more than ten minutes of speech waiting to be read");
  }
  Utterance& utterance = openUtterance();
  // With the no-error setting an unknown phone becomes a pause of the same length, so the timing
  // of the rest is kept.
  const uint16_t id = known.value_or(voice_.pause());
  if (!voice_.unit(utterance.previous(), id) && !noError_) {
    return fail(MbrolaError::kMissingDiphone, "no diphone " +
                                                  voice_.phoneName(utterance.previous()) + "-" +
                                                  phone.name + " in the voice");
  }
  utterance.add(id, phone.ms, phone.points);
  return true;
}

bool PsolaSynthesizer::flush() {
  if (!voice_.loaded()) return fail(MbrolaError::kNotOpen, "no voice open");
  // Flushing with nothing open, or twice in a row, succeeds and changes nothing.
  if (!utterances_.empty() && !utterances_.back().finished()) utterances_.back().finish();
  return true;
}

long PsolaSynthesizer::read(std::span<int16_t> out) {
  if (!voice_.loaded()) {
    fail(MbrolaError::kNotOpen, "no voice open");
    return -1;
  }
  out = out.first(std::min(out.size(), kReadChunk));
  size_t produced = 0;
  while (produced < out.size() && !utterances_.empty()) {
    Utterance& front = utterances_.front();
    produced += front.render(out.subspan(produced));
    // The front utterance is either waiting for more text or has filled `out`. Leaving here keeps
    // the utterances in order and keeps the loop from spinning when render() yields nothing.
    if (!front.done()) break;
    utterances_.pop_front();
  }
  return static_cast<long>(produced);
}

int64_t PsolaSynthesizer::unread() const {
  int64_t total = 0;
  for (const Utterance& u : utterances_)
    total += u.unread();
  return total;
}

}  // namespace celunova
