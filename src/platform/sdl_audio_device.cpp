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
  close();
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

int SdlAudioDevice::open(const WaveFormat& format, int deviceId) {
  close();
  if (!ensureSubsystem()) return 1;
  SDL_AudioSpec want{};
  want.freq = format.rate;
  want.format = format.bits == 16 ? AUDIO_S16LSB : AUDIO_U8;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = static_cast<Uint16>(bufferFrames(format.rate));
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
    return 2;
  }
  SDL_PauseAudioDevice(device_, 0);
  return 0;
}

void SdlAudioDevice::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool SdlAudioDevice::queue(std::span<const uint8_t> bytes) {
  return device_ != 0 &&
         SDL_QueueAudio(device_, bytes.data(), static_cast<Uint32>(bytes.size())) == 0;
}

size_t SdlAudioDevice::queuedBytes() {
  return device_ ? SDL_GetQueuedAudioSize(device_) : 0;
}

void SdlAudioDevice::clear() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

}  // namespace celunova
