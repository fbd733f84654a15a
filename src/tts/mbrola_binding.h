// SPDX-License-Identifier: GPL-3.0-or-later
// The MBROLA synthesizer the engine speaks through, chosen when it opens. A
// configured database (MBROLA_DB) in our own format is spoken by our own
// synthesizer; any other file is an MBROLA database, spoken by the user's
// `mbrola` program. When that program cannot speak, or the database is not
// found or is damaged, our own br4 voice speaks instead, and a notice says so
// once. A synthesizer that fails during an utterance is restarted in place;
// the user's program failing a second time gives way to our own voice until
// the next bind. Borrows both synthesizers.
#pragma once

#include <string>

#include "mbrola/mbrola_synthesizer.h"
#include "tts/iriel_files.h"

namespace celunova::tts {

// The no-error setting the engine speaks with: unknown phones and missing
// diphones sound as silence.
inline constexpr int kNoErrorSetting = -63;

// True when the file starts as a database of our own synthesizer does.
bool isOwnVoiceFile(const std::string& path);

class MbrolaBinding {
 public:
  MbrolaBinding(MbrolaSynthesizer& own, MbrolaSynthesizer& user) : own_(own), user_(user) {}
  MbrolaBinding(const MbrolaBinding&) = delete;
  MbrolaBinding& operator=(const MbrolaBinding&) = delete;

  // False when no voice could be opened; detail() says why.
  bool bind(const IrielFiles& files);
  void unbind();
  bool bound() const { return current_ != nullptr; }
  MbrolaSynthesizer& synth() { return *current_; }
  bool speaksThroughProgram() const { return current_ == &user_; }
  const std::string& voicePath() const { return path_; }

  // After the synthesizer failed during an utterance: false when nothing can
  // speak any more (detail() says why).
  bool restart();

  // A sentence (cp1252) to say once, then empty.
  std::string takeNotice();
  const std::string& detail() const { return detail_; }

 private:
  bool use(MbrolaSynthesizer& synth, const std::string& path);
  bool fallBack();

  MbrolaSynthesizer& own_;
  MbrolaSynthesizer& user_;
  MbrolaSynthesizer* current_ = nullptr;
  std::string path_;
  std::string ownPath_;
  int restarts_ = 0;  // of the user's program since bind()
  std::string notice_;
  std::string detail_;
};

}  // namespace celunova::tts
