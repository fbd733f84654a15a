// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_audio_device.h"
#include "text/blanks.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace celunova {

namespace {

// Keeps whatever the audio libraries print off stderr for its lifetime.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(2)) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 2);
      ::close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::reportOnce(const char* what) {
  if (failed_) return;
  failed_ = true;
  problem_ = std::string("celunova: no sound output (") + what + ": " + SDL_GetError() +
             "); going on silently\n";
  if (report_ == Report::AtOnce) reportProblem();
}

void SdlAudioDevice::reportProblem() {
  std::fputs(problem_.c_str(), stderr);
  problem_.clear();
}

bool SdlAudioDevice::ensureSubsystem() {
  if (!initialised_) {
    const QuietStderr quiet;
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!initialised_) reportOnce("audio system");
  return initialised_;
}

std::vector<std::string> SdlAudioDevice::deviceNames() {
  std::vector<std::string> names;
  if (!ensureSubsystem()) return names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names.emplace_back(trimBlanks(name ? name : ""));
  }
  return names;
}

int SdlAudioDevice::bufferFrames(int rate) {
  int frames = 64;
  while (frames < 512 && frames < rate / 100)
    frames *= 2;
  return frames;
}

bool SdlAudioDevice::openDevice(int deviceId) {
  if (device_ != 0 && deviceId == deviceId_) return true;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (!ensureSubsystem()) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16LSB;
  want.channels = 1;
  want.samples = static_cast<Uint16>(bufferFrames(kRate));
  const char* name = deviceId >= 0 ? SDL_GetAudioDeviceName(deviceId, 0) : nullptr;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to what the hardware takes, so queue
  // sizes stay in our own format.
  {
    const QuietStderr quiet;
    device_ = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  }
  if (device_ == 0) {
    reportOnce("audio device");
    return false;
  }
  deviceId_ = deviceId;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

int SdlAudioDevice::open(const WaveFormat& format, int deviceId) {
  close();
  if (!ensureSubsystem()) return 1;
  if (!openDevice(deviceId)) return 2;
  converter_.start(format, kRate);
  open_ = true;
  return 0;
}

// The device itself stays open for the next format; what it still plays of
// this one goes on.
void SdlAudioDevice::close() {
  open_ = false;
}

bool SdlAudioDevice::queue(std::span<const uint8_t> bytes) {
  if (!open_ || device_ == 0) return false;
  // A stream that ran dry starts afresh, without the filter's memory of its end.
  if (SDL_GetQueuedAudioSize(device_) == 0) converter_.start(converter_.source(), kRate);
  converted_.clear();
  converter_.convert(bytes, converted_);
  return SDL_QueueAudio(device_, converted_.data(),
                        static_cast<Uint32>(converted_.size() * sizeof(int16_t))) == 0;
}

size_t SdlAudioDevice::queuedBytes() {
  if (!open_ || device_ == 0) return 0;
  const WaveFormat& format = converter_.source();
  uint64_t frames = SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
  // The player asks while it waits for the end: the filter's last
  // milliseconds go out before the queue runs dry.
  if (frames < kTailFrames && converter_.holdsBack()) {
    converted_.clear();
    converter_.finish(converted_);
    SDL_QueueAudio(device_, converted_.data(),
                   static_cast<Uint32>(converted_.size() * sizeof(int16_t)));
    frames = SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
  }
  const uint64_t ours = (frames * static_cast<uint64_t>(format.rate) + kRate - 1) / kRate;
  return static_cast<size_t>(ours) * static_cast<size_t>(format.bytesPerFrame());
}

void SdlAudioDevice::clear() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
  converter_.start(converter_.source(), kRate);
}

}  // namespace celunova
