// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/iriel_voice.h"

#include <algorithm>

#include "console/console.h"
#include "console/transcript.h"
#include "settings/settings.h"
#include "sound/sound_player.h"
#include "text/blanks.h"
#include "tts/iriel_texts.h"

namespace celunova::tts {
namespace {

// read_MBR's buffer: 64000 samples.
constexpr size_t kReadSamples = 64000;
// Very short utterances are padded to 256 bytes.
constexpr int64_t kShortestSamples = 128;
constexpr int kCloseWaitMs = 500;
// The suite's speed and pitch scales run from -10 to 10. Far beyond them the
// factors ask for durations and pitches no synthesizer takes, and every line
// would be refused: the voice would fall silent without a word.
constexpr int kScaleEnd = 10;

// A refused line leaves the synthesizer as it was: the line is lost, the
// utterance goes on. Any other failure means the synthesizer itself broke.
bool lineRefused(MbrolaError error) {
  switch (error) {
    case MbrolaError::kLineTooLong:
    case MbrolaError::kBadLine:
    case MbrolaError::kUnknownPhone:
    case MbrolaError::kMissingDiphone:
    case MbrolaError::kBufferFull:
      return true;
    case MbrolaError::kNone:
    case MbrolaError::kNotOpen:
    case MbrolaError::kDatabase:
    case MbrolaError::kProcess:
      break;
  }
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += " | ";
    text += line;
  }
  return text;
}

// The prosody file's notices, then the engine's error text.
std::string loadTrouble(const LoadStatus& status) {
  std::string text;
  for (const std::string& notice : status.notices)
    text += notice + ". ";
  return text + status.message;
}

// The playback's two speed switches are off while the engine speaks.
class PlainPlayback {
 public:
  explicit PlainPlayback(SoundPlayer& player)
      : player_(player), fast_(player.fastPlayback()), compress_(player.compressSpeech()) {
    player_.setFastPlayback(false);
    player_.setCompressSpeech(false);
  }
  ~PlainPlayback() {
    player_.setFastPlayback(fast_);
    player_.setCompressSpeech(compress_);
  }
  PlainPlayback(const PlainPlayback&) = delete;
  PlainPlayback& operator=(const PlainPlayback&) = delete;

 private:
  SoundPlayer& player_;
  bool fast_, compress_;
};

}  // namespace

IrielVoice::IrielVoice(IrielParts parts, IrielPlaces places)
    : p_(parts),
      places_(std::move(places)),
      binding_(parts.ownSynthesizer, parts.userSynthesizer),
      buffer_(kReadSamples) {}

std::vector<VoiceEntry> IrielVoice::voices() {
  std::string name =
      settings_ ? settings_->voiceName
                : std::string(trimBlanks(p_.settings.readSetting("IRIELTTS", "MBROLA_DB")));
  if (name.empty()) name = kDefaultVoiceName;
  return {{"MBROLA " + name, "pt-BR", name}};
}

VoiceTrouble IrielVoice::open(const VoiceRequest& request) {
  close();
  if (!settings_) settings_ = readIrielSettings(p_.settings);
  detail_.clear();
  trouble_ = start(findIrielFiles(*settings_, places_), request.outputFile);
  factors_ = SpeechFactors::fromSettings(std::clamp(request.rate, -kScaleEnd, kScaleEnd),
                                         std::clamp(request.pitch, -kScaleEnd, kScaleEnd));
  open_ = trouble_ == VoiceTrouble::None;
  if (open_) sayNotice();
  return trouble_;
}

VoiceTrouble IrielVoice::start(const IrielFiles& files, const std::string& outputFile) {
  if (!binding_.bind(files)) {
    detail_ = binding_.detail();
    return VoiceTrouble::Unavailable;
  }
  const std::string& path = binding_.voicePath();
  p_.transcript.line("mbrola", std::string(binding_.speaksThroughProgram() ? "program " : "own ") +
                                   path.substr(path.rfind('/') + 1));
  const LoadStatus status = frontEnd_.load(files.language);
  if (!status.ok) {
    detail_ = loadTrouble(status);
    binding_.unbind();
    return VoiceTrouble::Unavailable;
  }
  if (!outputFile.empty() && !file_.open(outputFile, binding_.synth().sampleRate())) {
    detail_ = kOutputFileText;
    binding_.unbind();
    return VoiceTrouble::Unavailable;
  }
  return VoiceTrouble::None;
}

void IrielVoice::close() {
  while (isSpeaking(0))
    p_.console.delay(kCloseWaitMs);
  stop();
  file_.close();
  binding_.unbind();
  open_ = false;
}

bool IrielVoice::speak(std::string_view cp1252) {
  if (!open_) {
    trouble_ = VoiceTrouble::Unavailable;
    return false;
  }
  if (trimBlanksAndTabs(cp1252).empty()) return true;
  if (!file_.isOpen() && p_.console.keyPressed()) return true;
  if (!utter(cp1252)) {
    open_ = false;
    binding_.unbind();
    return false;
  }
  sayNotice();
  return true;
}

// What the engine has to say about itself, in its own voice; kept for the
// next text while a key waits.
void IrielVoice::sayNotice() {
  if (file_.isOpen() || p_.console.keyPressed()) return;
  const std::string notice = binding_.takeNotice();
  if (notice.empty()) return;
  p_.transcript.line("iriel", notice);
  utter(notice);
}

bool IrielVoice::utter(std::string_view text) {
  const std::vector<std::string> lines = frontEnd_.phoneText(text, factors_);
  p_.transcript.line("phones", joined(lines));
  const bool aloud = !file_.isOpen();
  PlainPlayback plain(p_.player);
  binding_.synth().reset();
  binding_.synth().setNoError(kNoErrorSetting);
  if (aloud) p_.samples.begin(binding_.synth().sampleRate());
  delivered_ = 0;
  fileFailed_ = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    if (lines[i].empty() && !last) continue;
    if (aloud && p_.console.keyPressed()) {
      p_.samples.drop();
      return true;
    }
    if (!sayLine(lines[i], last)) {
      p_.samples.drop();
      return false;
    }
  }
  if (aloud) {
    endAloud();
    return true;
  }
  // A disk that refuses the samples will refuse the next ones too.
  if (file_.updateHeader() && !fileFailed_) return true;
  trouble_ = VoiceTrouble::Lost;
  detail_.clear();
  return false;
}

// False when nothing can speak any more.
bool IrielVoice::sayLine(const std::string& line, bool last) {
  if (!binding_.synth().write(line + "\r\n") && !recover()) return false;
  if (last && !binding_.synth().flush() && !recover()) return false;
  return readOut();
}

bool IrielVoice::readOut() {
  for (;;) {
    const long n = binding_.synth().read(buffer_);
    if (n == 0) return true;
    if (n < 0) return recover();
    deliver(std::span(buffer_).first(static_cast<size_t>(n)));
  }
}

bool IrielVoice::recover() {
  if (lineRefused(binding_.synth().lastError())) return true;
  if (binding_.restart()) return true;
  trouble_ = VoiceTrouble::Lost;
  detail_ = binding_.detail();
  return false;
}

void IrielVoice::deliver(std::span<const int16_t> samples) {
  delivered_ += static_cast<int64_t>(samples.size());
  if (file_.isOpen()) {
    if (!file_.append(samples)) fileFailed_ = true;
    return;
  }
  p_.samples.add(samples);
}

void IrielVoice::endAloud() {
  if (delivered_ > 0 && delivered_ < kShortestSamples) {
    const std::vector<int16_t> silence(static_cast<size_t>(kShortestSamples - delivered_), 0);
    p_.samples.add(silence);
  }
  p_.samples.end();
}

bool IrielVoice::isSpeaking(int) {
  return open_ && !file_.isOpen() && p_.player.soundIsPlaying();
}

void IrielVoice::stop() {
  if (file_.isOpen()) return;
  p_.player.stopSound();
  p_.samples.drop();
}

}  // namespace celunova::tts
