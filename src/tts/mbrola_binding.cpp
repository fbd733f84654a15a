// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/mbrola_binding.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "mbrola/voice_file.h"
#include "tts/iriel_texts.h"

namespace celunova::tts {
namespace {

// A program that failed twice will fail again.
constexpr int kProgramRestarts = 1;

}  // namespace

// A file shorter than the magic makes read set the fail bit, and one that cannot be opened has it
// set already, so both give false. Nothing beyond those first bytes is examined.
bool isOwnVoiceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[sizeof kVoiceMagic] = {};
  in.read(magic, sizeof magic);
  return in && std::equal(std::begin(magic), std::end(magic), std::begin(kVoiceMagic));
}

// current_ and path_ change only once the open succeeds; after a failed open the synthesizer is
// closed again and the caller chooses what to try next.
bool MbrolaBinding::use(MbrolaSynthesizer& synth, const std::string& path) {
  synth.setNoError(kNoErrorSetting);
  if (!synth.open(path)) {
    synth.close();
    return false;
  }
  current_ = &synth;
  path_ = path;
  return true;
}

bool MbrolaBinding::bind(const IrielFiles& files) {
  unbind();
  notice_.clear();
  detail_.clear();
  restarts_ = 0;
  ownPath_ = files.ownVoicePath;
  const std::string& configured = files.voicePath;
  if (configured.empty()) {
    if (files.voiceName != kDefaultVoiceName) notice_ = voiceNotFoundText(files.voiceName);
  } else if (isOwnVoiceFile(configured)) {
    if (use(own_, configured)) return true;
    // The configured file is the fallback file itself, so going on to fallBack would open the same
    // path again.
    if (configured == ownPath_) {
      detail_ = kOwnVoiceMissingText;
      return false;
    }
    notice_ = voiceDamagedText(files.voiceName);
  } else {
    if (use(user_, configured)) return true;
    notice_ = programCannotSpeakText(files.voiceName);
  }
  return fallBack();
}

bool MbrolaBinding::fallBack() {
  if (use(own_, ownPath_)) return true;
  current_ = nullptr;
  // With no voice left nothing can speak the notice, so the reason goes to detail_ alone.
  notice_.clear();
  detail_ = kOwnVoiceMissingText;
  return false;
}

void MbrolaBinding::unbind() {
  if (current_) current_->close();
  current_ = nullptr;
}

bool MbrolaBinding::restart() {
  if (!current_) return false;
  MbrolaSynthesizer& failed = *current_;
  failed.close();
  current_ = nullptr;
  const bool program = &failed == &user_;
  // Our own synthesizer skips the count. For the program, the first failure makes restarts_ 1 and
  // reopens path_; the second makes it 2 and goes on to fallBack.
  if (!program || ++restarts_ <= kProgramRestarts) {
    if (use(failed, path_)) return true;
  }
  if (program) notice_ = programStoppedText();
  return fallBack();
}

std::string MbrolaBinding::takeNotice() {
  std::string notice;
  notice.swap(notice_);
  return notice;
}

}  // namespace celunova::tts
