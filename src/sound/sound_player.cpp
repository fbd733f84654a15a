// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_player.h"

#include <algorithm>

#include "console/console.h"
#include "console/transcript.h"
#include "settings/suite_folder.h"
#include "sound/speech_compression.h"
#include "text/char_classes.h"

namespace celunova {
namespace {

// Turns wave files, images and raw samples into device blocks. File data is cut by playFileData,
// passes through playSamples, which settles the device format and waits for a free slot, and then
// through queuePiece, which may compress it, to queueBlock. There each block's end is noted as a
// running byte total, and poll retires blocks by comparing those totals with what the device still
// holds. inFlight_ falls only in poll and stopSound, so a loop waiting for a slot or for silence
// must reach one of them.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upperAscii(x) == upperAscii(y);
         });
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Puts the folder in front of the file name: "a/b.wav" gives "a/rapido/b.wav", and "b.wav" gives
// "rapido/b.wav".
std::string fastVariant(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t cut = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, cut) + "rapido/" + path.substr(cut);
}

// Restores a flag when the scope ends.
class FlagScope {
 public:
  // saved_ takes the old value before the body overwrites the flag; the flag must outlive the
  // scope.
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

SoundPlayer::SoundPlayer(Console& console, AudioDevice& device, Transcript& transcript)
    : console_(console), device_(device), transcript_(transcript) {
  work_.reserve(kBlockBytes);
  block_.reserve(kBlockBytes);
  // Key scripts deliver their next key only once everything queued has played.
  console_.setSoundTimeline(this);
}

SoundPlayer::~SoundPlayer() {
  // The console must outlive the player, and must not keep a pointer to it afterwards.
  console_.setSoundTimeline(nullptr);
}

void SoundPlayer::selectDevice(std::string_view name) {
  if (name.empty()) return;
  const std::vector<std::string> names = device_.deviceNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (sameIgnoringCase(names[i], name)) {
      // The index is used at the next reopen; a stream already open is not moved.
      deviceId_ = static_cast<int>(i);
      return;
    }
  }
}

int SoundPlayer::playWaveFile(const std::string& path) {
  // Checked before the file is looked up, so even a missing file gives 0 while a key is pending.
  if (console_.keyPressed()) {
    stopSound();
    return 0;
  }
  if (compressSpeech_) {
    const std::string fast = fastVariant(path);
    if (fileExists(fast)) {
      // With the flag still on, the nested call would look for rapido/rapido/ and compress the
      // fast recording as well.
      FlagScope plain(compressSpeech_, false);
      return playWaveFile(fast);
    }
  }
  const std::vector<uint8_t>* bytes = cache_.load(path);
  if (!bytes) return -1;
  // Written before parsing, so an unusable file is logged but an unreadable one is not.
  transcript_.line("wav", baseName(path));
  WaveData wave;
  if (!parseWave(*bytes, wave)) return -1;
  const int result = playFileData(*bytes, wave);
  if (!noWait_) waitWhilePlaying();
  return result;
}

int SoundPlayer::playFileData(const std::vector<uint8_t>& bytes, const WaveData& wave) {
  size_t remaining = wave.length;
  size_t at = wave.offset;
  const size_t end = wave.offset + wave.available;
  while (remaining > 0) {
    // The declared length drives the loop, but the bytes present limit each piece. With length
    // 10000 and 9000 available, pieces of 8192 and 808 are played, then got is 0 and the result is
    // -1.
    const size_t got = std::min(nextPieceSize(remaining), end - at);
    if (got == 0) return -1;
    const int result = playSamples(std::span(bytes).subspan(at, got), wave.format);
    if (result != 0) return result;
    // playSamples also returns 0 when a key stopped it, so the key must be checked again here.
    if (console_.keyPressed()) return 0;
    at += got;
    remaining -= got;
  }
  return 0;
}

int SoundPlayer::playWaveImage(std::span<const uint8_t> image) {
  WaveData wave;
  if (!parseWave(image, wave)) return -1;
  // Uses only the available bytes, so a truncated image plays what it has.
  return playSamples(image.subspan(wave.offset, wave.available), wave.format);
}

int SoundPlayer::playSamples(std::span<const uint8_t> data, WaveFormat format) {
  if (fastPlayback_) format.rate = format.rate * 3 / 2;
  // The device gets the format after compression, while queuePiece below still needs the source
  // format to read the samples.
  if (const int error = setFormat(deviceFormat(format)); error != 0) return error;
  while (!data.empty()) {
    while (inFlight_ >= kBlockSlots) {
      console_.delay(10);
      poll();
      if (console_.keyPressed()) {
        stopSound();
        return 0;
      }
    }
    if (console_.keyPressed()) {
      stopSound();
      break;
    }
    const size_t n = std::min(data.size(), kBlockBytes);
    queuePiece(data.first(n), format);
    data = data.subspan(n);
  }
  return 0;
}

size_t SoundPlayer::queueWholeBlocks(std::span<const uint8_t> data, WaveFormat format) {
  if (fastPlayback_) format.rate = format.rate * 3 / 2;
  const WaveFormat out = deviceFormat(format);
  poll();
  // Opening is quick; changing the format while the device still plays
  // another one would mean waiting.
  if (openError_ != 0 || ((!open_ || out != format_) && (inFlight_ > 0 || reopen(out) != 0))) {
    return 0;
  }
  size_t taken = 0;
  // A slot is known to be free here, so the waiting loop in queueBlock is not entered.
  while (data.size() - taken >= kBlockBytes && inFlight_ < kBlockSlots) {
    queuePiece(data.subspan(taken, kBlockBytes), format);
    taken += kBlockBytes;
  }
  return taken;
}

WaveFormat SoundPlayer::deviceFormat(const WaveFormat& format) const {
  const bool compress = compressSpeech_ && format.channels == 1;
  return compress ? WaveFormat{format.rate, 8, 1} : format;
}

void SoundPlayer::queuePiece(std::span<const uint8_t> piece, const WaveFormat& format) {
  if (compressSpeech_ && format.channels == 1) {
    // Compression works in place, so it gets a copy and the caller's bytes stay intact.
    work_.assign(piece.begin(), piece.end());
    // The qualifier is needed because the member compressSpeech() hides the free function.
    work_.resize(celunova::compressSpeech(work_.data(), piece.size(), format.bits, format.rate));
    piece = work_;
  }
  queueBlock(piece);
}

int SoundPlayer::setFormat(const WaveFormat& format) {
  if (openError_ != 0) return openError_;
  if (open_ && format == format_) return 0;
  // Lets the old format play out first; a pending key ends this wait early through soundIsPlaying.
  while (open_ && soundIsPlaying())
    console_.delay(quietStepMs());
  return reopen(format);
}

int SoundPlayer::reopen(const WaveFormat& format) {
  if (open_) device_.close();
  open_ = false;
  format_ = format;
  openError_ = device_.open(format, deviceId_);
  open_ = openError_ == 0;
  // The totals restart with the new stream. Old slotEnd_ values do no harm, as poll reads only
  // slots in flight.
  bytesQueued_ = 0;
  return openError_;
}

bool SoundPlayer::queueBlock(std::span<const uint8_t> data) {
  // Waits at most 40 times 50 ms, about two seconds, before giving the block up.
  for (int tries = 0; inFlight_ >= kBlockSlots && tries < 40; ++tries) {
    console_.processMessages();
    console_.delay(50);
    poll();
  }
  if (inFlight_ >= kBlockSlots) return false;
  layOutBlock(data, format_, block_);
  if (!device_.queue(block_)) return false;
  // Slots run from 1 to 16 and wrap from 16 to 1; index 0 is not used.
  lastSlot_ = lastSlot_ % kBlockSlots + 1;
  // Counts the laid-out size with padding, because that is what the device plays.
  bytesQueued_ += block_.size();
  slotEnd_[static_cast<size_t>(lastSlot_)] = bytesQueued_;
  ++inFlight_;
  return true;
}

void SoundPlayer::poll() {
  if (!open_ || inFlight_ == 0) return;
  const uint64_t queued = device_.queuedBytes();
  // The guard keeps the unsigned subtraction from wrapping when the device reports more than was
  // counted.
  const uint64_t played = queued >= bytesQueued_ ? 0 : bytesQueued_ - queued;
  while (inFlight_ > 0) {
    // With lastSlot_ 3 and five blocks in flight this gives slot 15, the start of 15, 16, 1, 2, 3.
    const int oldest = (lastSlot_ - inFlight_ + kBlockSlots) % kBlockSlots + 1;
    if (slotEnd_[static_cast<size_t>(oldest)] > played) break;
    --inFlight_;
  }
}

bool SoundPlayer::soundIsPlaying() {
  const bool key = console_.keyPressed();
  poll();
  if (key || inFlight_ == 0) stopSound();
  return inFlight_ > 0;
}

void SoundPlayer::stopSound() {
  if (!open_ || inFlight_ == 0) return;
  device_.clear();
  // bytesQueued_ is not rolled back: the dropped bytes simply count as played, so later totals
  // still fit.
  inFlight_ = 0;
  console_.processMessages();
}

int SoundPlayer::msUntilQuiet() {
  if (!open_ || format_.rate <= 0) return 0;
  const uint64_t bytesPerSecond = static_cast<uint64_t>(format_.rate) * format_.bytesPerFrame();
  // Rounds up, so a single remaining byte still counts as 1 ms.
  return static_cast<int>((device_.queuedBytes() * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}

int SoundPlayer::quietStepMs() {
  // At least 1 ms, so that a waiting loop moves time forward even when the queue is already empty.
  return std::max(1, std::min(10, msUntilQuiet()));
}

void SoundPlayer::waitWhilePlaying() {
  while (soundIsPlaying())
    console_.delay(quietStepMs());
}

int64_t SoundPlayer::soundEndsAtMs() {
  return console_.clock().nowMs() + msUntilQuiet();
}

void SoundPlayer::closeDevice() {
  if (open_) device_.close();
  open_ = false;
}

}  // namespace celunova
