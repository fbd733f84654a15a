// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles for the sound layer: a console backend whose keys arrive at
// given times of a VirtualClock, an audio device that plays in virtual time
// and keeps every block, and a rig that wires Console and SoundPlayer over
// them with a settings file and a transcript file of its own.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "settings/settings.h"
#include "sound/sound_player.h"

namespace celunova::testing {

class TimedKeysBackend final : public ConsoleBackend {
 public:
  explicit TimedKeysBackend(Clock& clock) : clock_(clock) {}
  void keyAt(int64_t ms, uint8_t c) { keys_.emplace_back(ms, c); }

  void open(const ScreenBuffer&, const VideoSettings&) override {}
  void close() override {}
  BackendStatus pump(KeyInput& input) override {
    while (next_ < keys_.size() && keys_[next_].first <= clock_.nowMs()) {
      input.character(keys_[next_++].second, Modifiers{});
    }
    return BackendStatus::Running;
  }
  BackendStatus waitForInput(KeyInput& input, const WaitHint&) override {
    if (next_ < keys_.size()) static_cast<VirtualClock&>(clock_).advanceTo(keys_[next_].first);
    return pump(input);
  }
  void paint(int, int, int) override {}
  void paintAll() override {}
  void setCaret(bool) override {}
  bool focused() const override { return true; }
  bool showsWholeScreen() const override { return true; }
  void setTitle(std::string_view) override {}
  void beep() override {}
  void setClipboard(std::string_view) override {}
  std::optional<std::string> clipboard() override { return std::nullopt; }
  void drawMagnified(const MagnifiedLine&) override {}
  bool reportsKeyUps() const override { return keyUps; }
  bool isTerminal() const override { return !keyUps; }

  bool keyUps = true;  // false: a terminal

 private:
  Clock& clock_;
  std::vector<std::pair<int64_t, uint8_t>> keys_;
  size_t next_ = 0;
};

// Plays in virtual time at the opened format's rate and records what it got.
class RecordingDevice final : public AudioDevice {
 public:
  explicit RecordingDevice(Clock& clock) : clock_(clock) {}
  struct Block {
    WaveFormat format;
    std::vector<uint8_t> bytes;
    int64_t queuedAtMs;
  };
  std::vector<Block> blocks;
  std::vector<WaveFormat> opens;
  int clears = 0;
  int openResult = 0;

  std::vector<std::string> deviceNames() override { return {"Alto-falantes", "Fones USB"}; }
  int open(const WaveFormat& format, int deviceId) override {
    opens.push_back(format);
    format_ = format;
    lastDeviceId = deviceId;
    return openResult;
  }
  void close() override {}
  bool queue(std::span<const uint8_t> bytes) override {
    const double now = static_cast<double>(clock_.nowMs());
    endMs_ = std::max(endMs_, now) + static_cast<double>(bytes.size()) * 1000.0 / bytesPerSecond();
    blocks.push_back({format_, std::vector<uint8_t>(bytes.begin(), bytes.end()), clock_.nowMs()});
    return true;
  }
  size_t queuedBytes() override {
    const double left = endMs_ - static_cast<double>(clock_.nowMs());
    return left <= 0 ? 0 : static_cast<size_t>(left * bytesPerSecond() / 1000.0 + 0.999);
  }
  void clear() override {
    ++clears;
    endMs_ = 0;
  }
  int lastDeviceId = -2;

 private:
  double bytesPerSecond() const {
    return static_cast<double>(format_.rate) * format_.bytesPerFrame();
  }
  Clock& clock_;
  WaveFormat format_;
  double endMs_ = 0;
};

inline std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("celunova_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

inline std::string soundSetForTests() {
  return std::string(CELUNOVA_BINARY_DIR) + "/share/celunova";
}

// A console and a sound player over the doubles above. `ini` is added to a
// settings file whose [TRADUTOR] DIRLETRAS names the built sound set.
struct SoundRig {
  using DeviceMaker = std::function<std::unique_ptr<AudioDevice>(Clock&)>;
  enum class Record : uint8_t { Transcript, Nothing };
  explicit SoundRig(const std::string& ini = "", const DeviceMaker& makeDevice = nullptr,
                    Record record = Record::Transcript)
      : settingsPath(tempPath("Audira.ini")),
        transcriptPath(tempPath("transcript.txt")),
        settings((writeIni(settingsPath, ini), settingsLocationForFile(settingsPath))),
        backend(clock),
        console(settings, backend, clock, transcript, DateTime{2026, 3, 1, 0, 13, 20, 0, 0}),
        recording(clock),
        device(makeDevice ? makeDevice(clock) : nullptr),
        player(console, device ? *device : recording, transcript) {
    if (record == Record::Transcript) transcript.open(transcriptPath);
  }

  static void writeIni(const std::string& path, const std::string& extra) {
    std::ofstream out(path, std::ios::trunc);
    if (extra.find("DIRLETRAS=") == std::string::npos) {
      out << "[TRADUTOR]\nDIRLETRAS=" << soundSetForTests() << "/letras\n";
    }
    out << extra;
  }

  // The transcript since the last call, one entry per line.
  std::vector<std::string> lines() {
    transcript.flush();
    std::ifstream in(transcriptPath);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
      all.push_back(line);
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }

  std::string settingsPath, transcriptPath;
  Settings settings;
  VirtualClock clock;
  TimedKeysBackend backend;
  Transcript transcript;
  Console console;
  RecordingDevice recording;
  std::unique_ptr<AudioDevice> device;  // instead of `recording` when given
  SoundPlayer player;

 private:
  size_t seen_ = 0;
};

}  // namespace celunova::testing
